#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/browser/BrowserControl.h"
#include "platform/browser/DeskBand.h"
#include "platform/browser/DocHostUIHandler.h"
#include "platform/browser/InputObject.h"
#include "platform/browser/ObjectWithSite.h"
#include "platform/browser/WebBrowser.h"
#include "platform/browser/WindowHost.h"
#include "platform/com/Object.h"
#include "platform/com/Persist.h"
#include "platform/core/FileIo.h"
#include "plugin/explorer/detail/BandFocusHook.h"
#include "plugin/explorer/CoreSocket.h"
#include "plugin/capture/PageCapture.h"
#include "plugin/module/TypeLib.h"

namespace platform::browser {
class IEventSource;
class IHostServices;
}  // namespace platform::browser

// The explorer bar beside the visited page, one per browser window. It shows the bar page
// (resource 103) with a UIObj as its window.external, follows the window's navigation events and
// sends every finished top-level page to the main program over its own link, answers the main
// program's capture reply, installs itself as the visited page's UI handler and command target,
// and owns the plug-in's side of help_config.ini. Its IDispatch is the sink of the browser's
// events.
//
// Apartment-threaded: the methods, the bar window's messages, its timers and socket events all
// run on the browser window's thread. Only the page-ready values are shared between bars
// (plugin/explorer/detail/PageReady.h). The bar holds one module lock while it lives (as every object does).
namespace vdrabar {

class UIObj;

class HTMLCtrl final
    : public platform::com::Object<IHTMLCtrl, platform::browser::IWindowHandler,
                                   platform::browser::IObjectWithSite, platform::browser::IDeskBand,
                                   platform::com::IPersistStreamInit, platform::browser::IDocHostUIHandler,
                                   platform::browser::IOleCommandTarget, platform::browser::IInputObject>,
      public PageCaptureHost {
 public:
  using HRESULT = platform::com::HRESULT;
  using WindowId = platform::browser::WindowId;

  // The bar window's own messages and timers.
  static constexpr std::uint32_t kPageReadyMessage = platform::browser::kWmUser;  // wParam 0 post, 1 send
  static constexpr std::uint32_t kSocketMessage = platform::browser::kWmUser + 1;
  static constexpr std::uint32_t kSetupTimer = 1;
  static constexpr std::uint32_t kSendTimer = 2;
  static constexpr std::uint32_t kSetupDelayMs = 500;
  static constexpr std::uint32_t kSendDelayMs = 1000;

  // IDispatch: the browser's events (BeforeNavigate2, NavigateComplete2, OnQuit,
  // DocumentComplete); IHTMLCtrl has no members of its own.
  HRESULT GetIDsOfNames(const Guid& iid, std::span<const std::string_view> names,
                        platform::com::DispId* ids) noexcept override;
  HRESULT Invoke(platform::com::DispId id, const Guid& iid, std::uint16_t kind,
                 std::span<const platform::com::Variant> args,
                 platform::com::Variant* result) noexcept override;

  // The bar window.
  std::intptr_t OnMessage(const platform::browser::Msg& message) noexcept override;

  HRESULT SetSite(platform::com::IUnknown* site) noexcept override;
  HRESULT GetSite(const Guid& iid, void** out) noexcept override;

  HRESULT GetWindow(WindowId* out) noexcept override;
  HRESULT ContextSensitiveHelp(bool enterMode) noexcept override;
  HRESULT ShowDW(bool show) noexcept override;
  HRESULT CloseDW(std::uint32_t reserved) noexcept override;
  HRESULT ResizeBorderDW(const platform::browser::Rect* border, platform::com::IUnknown* site,
                         bool reserved) noexcept override;
  HRESULT GetBandInfo(std::uint32_t bandId, std::uint32_t viewMode,
                      platform::browser::BandInfo* info) noexcept override;

  HRESULT GetClassID(Guid* out) noexcept override;
  HRESULT IsDirty() noexcept override;
  HRESULT InitNew() noexcept override;

  HRESULT UIActivateIO(bool activate, const platform::browser::Msg* message) noexcept override;
  HRESULT HasFocusIO() noexcept override;
  HRESULT TranslateAcceleratorIO(const platform::browser::Msg& message) noexcept override;

  // The visited page's UI handler: the context menu is the bar's, the rest forwards to the
  // page's own handler.
  HRESULT ShowContextMenu(std::uint32_t kind, const platform::browser::Point& at,
                          platform::com::IUnknown* commandTarget,
                          platform::html::Element* source) noexcept override;
  HRESULT GetHostInfo(platform::browser::HostInfo* info) noexcept override;
  HRESULT ShowUI(std::uint32_t kind, platform::com::IUnknown* activeObject,
                 platform::browser::IOleCommandTarget* commandTarget, platform::com::IUnknown* frame,
                 platform::com::IUnknown* document) noexcept override;
  HRESULT HideUI() noexcept override;
  HRESULT UpdateUI() noexcept override;
  HRESULT EnableModeless(bool enable) noexcept override;
  HRESULT OnDocWindowActivate(bool activate) noexcept override;
  HRESULT OnFrameWindowActivate(bool activate) noexcept override;
  HRESULT ResizeBorder(const platform::browser::Rect& border, platform::com::IUnknown* window,
                       bool frameWindow) noexcept override;
  HRESULT TranslateAccelerator(const platform::browser::Msg& message, const Guid* group,
                               std::uint32_t command) noexcept override;
  HRESULT GetOptionKeyPath(std::string* key, std::uint32_t reserved) noexcept override;
  HRESULT GetDropTarget(platform::com::IUnknown* dropTarget, platform::com::IUnknown** out) noexcept override;
  HRESULT GetExternal(platform::com::IDispatch** out) noexcept override;
  HRESULT TranslateUrl(std::uint32_t translate, std::string_view url, std::string* out) noexcept override;
  HRESULT FilterDataObject(platform::com::IUnknown* object, platform::com::IUnknown** out) noexcept override;

  // The visited page's command target.
  HRESULT QueryStatus(const Guid* group, std::span<platform::browser::OleCmd> commands) noexcept override;
  HRESULT Exec(const Guid* group, std::uint32_t id, std::uint32_t option, const platform::com::Variant* in,
               platform::com::Variant* out) noexcept override;

  // The link to the main program. connectCore: 0 when connected, already connected, or the main
  // program is not running (refused); -1 when not connected (logged out or any failure; then
  // the window is no longer followed).
  int connectCore();
  void sendMessage(std::string_view command, std::string_view body, std::uint16_t number);
  void sendTemplate(std::string_view text);
  void sendSearch(std::string_view keyword, std::int32_t range);
  void OnSocketEvent(std::intptr_t lParam);

  // Capture mode on the visited page (plugin/capture/PageCapture.h does the work): mapPage S_OK when it
  // entered capture mode, S_FALSE when already in it or the page has no BODY; unmapPage S_OK
  // when it left it, S_FALSE when not in it or when the window shows no document (the user is
  // told; capture mode stays on); endDrag drops the carried pieces into the field of that id.
  HRESULT mapPage();
  HRESULT unmapPage();
  HRESULT endDrag(std::string_view fieldId);

  // What UIObj reports and reaches.
  bool scriptError() const { return scriptError_; }
  bool connected() const { return connected_; }
  platform::com::ComPtr<platform::browser::IHtmlDocument> barPageDocument() const;
  // The host's dialogs; null without a site that has them.
  platform::com::ComPtr<platform::browser::IHostServices> hostServices() const;

  // What the page capture reaches of the bar.
  platform::com::ComPtr<platform::browser::IHtmlDocument> visitedDocument() override;
  platform::com::ComPtr<platform::browser::IHtmlDocument> barDocument() override;
  platform::com::ComPtr<platform::browser::IHostServices> hostServices() override;
  WindowId barWindow() override { return window_; }
  void callBarScript(std::string_view name) override;

 private:
  friend class platform::com::Object<IHTMLCtrl, platform::browser::IWindowHandler,
                                     platform::browser::IObjectWithSite, platform::browser::IDeskBand,
                                     platform::com::IPersistStreamInit, platform::browser::IDocHostUIHandler,
                                     platform::browser::IOleCommandTarget, platform::browser::IInputObject>;
  HTMLCtrl();
  ~HTMLCtrl() override;

  // Window messages.
  std::intptr_t onCreate(WindowId window);
  void onSetupTimer();
  void onShow();
  void onHide();
  void onPageReady(std::uint32_t n);
  void sendPage();

  // Navigation events.
  HRESULT onBeforeNavigate2(platform::com::IDispatch* frame);
  HRESULT onNavigateComplete2(platform::com::IDispatch* frame);
  HRESULT onDocumentComplete(platform::com::IDispatch* frame);
  HRESULT onQuit();
  bool isTopLevel(platform::com::IDispatch* frame) const;

  // The bar page's set_buttons and clearFields (found again while still unknown).
  bool findPageFunction(std::string_view name, platform::com::DispId& id);
  void callPageFunction(std::string_view name, platform::com::DispId& id);

  // Link helpers.
  void closeSocket();
  void stopFollowing();
  void onCaptureReply();
  void showHelp(const std::string& key, std::string_view text, std::string_view boxCaption);

  void destroyWindow();
  void releaseAll();

  // The site and the parent window (the browser's bar frame).
  platform::com::ComPtr<platform::com::IUnknown> site_;
  platform::com::ComPtr<platform::browser::IWindowHost> host_;
  WindowId parent_ = 0;
  WindowId window_ = 0;
  // The bar page: its control, browser, in-place object and external object.
  platform::com::ComPtr<platform::browser::IBrowserControl> control_;
  platform::com::ComPtr<platform::browser::IWebBrowser2> barPage_;
  platform::com::ComPtr<platform::browser::IOleInPlaceActiveObject> inPlace_;
  platform::com::ComPtr<UIObj> uiObj_;
  bool scriptError_ = false;
  bool connected_ = false;
  // The visited page's browser, its events and its document's own handler and command target.
  platform::com::ComPtr<platform::browser::IWebBrowser2> browser_;
  platform::com::ComPtr<platform::browser::IEventSource> events_;
  platform::com::ComPtr<platform::browser::IDocHostUIHandler> defaultHandler_;
  platform::com::ComPtr<platform::browser::IOleCommandTarget> defaultTarget_;
  platform::com::ComPtr<platform::browser::IHtmlDocument> handledDocument_;  // where we are its UI handler
  std::uint32_t cookie_ = 0;
  std::uint32_t pageSequence_ = 0;
  std::uint16_t pageNumber_ = 0;
  platform::UniqueFd socket_;
  ReplyGatherer replies_;
  bool visible_ = false;
  bool showWithoutLaunchHelp_ = true;
  bool quitting_ = false;
  platform::com::ComPtr<platform::com::IDispatch> script_;
  platform::com::DispId setButtonsId_ = 0;
  platform::com::DispId clearFieldsId_ = 0;
  bool dirty_ = false;
  platform::com::ComPtr<BandFocusHook> focusHook_;
  // Last, so that it goes first: leaving capture mode still finds everything above.
  PageCapture capture_{*this};
};

}  // namespace vdrabar
