#pragma once

#include <atomic>

#include "browser/HostFrame.h"
#include "platform/browser/CommandTarget.h"
#include "platform/browser/HostServices.h"
#include "platform/browser/InputObject.h"
#include "platform/browser/ServiceProvider.h"
#include "platform/browser/WindowHost.h"

// The site the test host gives a bar: the bar frame's window, focus changes, the site's command
// target, the browser service and the window system, all handed on to its TestBrowser. Used on
// the browser window's thread, except PostMessage. After the window closed every call fails
// with E_UNEXPECTED.
namespace vindara::testing::browser {

class HostSite final
    : public com::Object<browser::IOleWindow, browser::IInputObjectSite, browser::IOleCommandTarget,
                         browser::IServiceProvider, browser::IWindowHost, browser::IHostServices> {
 public:
  explicit HostSite(TestBrowser* owner) : owner_(owner) {}
  void detach() { owner_.store(nullptr); }

  com::HRESULT GetWindow(browser::WindowId* out) noexcept override;
  com::HRESULT OnFocusChangeIS(com::IUnknown* object, bool hasFocus) noexcept override;
  com::HRESULT QueryStatus(const com::Guid* group, std::span<browser::OleCmd> commands) noexcept override;
  com::HRESULT Exec(const com::Guid* group, std::uint32_t id, std::uint32_t option, const com::Variant* in,
                    com::Variant* out) noexcept override;
  com::HRESULT QueryService(const com::Guid& service, const com::Guid& iid, void** out) noexcept override;

  com::HRESULT CreateWindow(browser::WindowId parent, browser::IWindowHandler* handler,
                            browser::WindowId* out) noexcept override;
  com::HRESULT DestroyWindow(browser::WindowId window) noexcept override;
  com::HRESULT ShowWindow(browser::WindowId window, bool show) noexcept override;
  bool IsWindow(browser::WindowId window) noexcept override;
  bool IsWindowVisible(browser::WindowId window) noexcept override;
  com::HRESULT PostMessage(browser::WindowId window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) noexcept override;
  com::HRESULT SetTimer(browser::WindowId window, std::uint32_t id,
                        std::uint32_t milliseconds) noexcept override;
  com::HRESULT KillTimer(browser::WindowId window, std::uint32_t id) noexcept override;
  com::HRESULT WatchSocket(browser::WindowId window, int fd, std::uint32_t message,
                           std::uint32_t events) noexcept override;
  com::HRESULT CreateBrowserControl(browser::WindowId parent, std::string_view url, com::IDispatch* external,
                                    browser::IBrowserControl** out) noexcept override;

  com::HRESULT MessageBox(browser::WindowId owner, std::string_view text, std::string_view caption,
                          std::uint32_t style, int* answer) noexcept override;
  com::HRESULT TrackPopupMenu(browser::WindowId owner, browser::Point at,
                              std::span<const browser::MenuItem> items,
                              std::uint32_t* command) noexcept override;
  com::HRESULT RunDialog(browser::WindowId owner, const browser::DialogTemplate& dialog,
                         browser::IDialogHandler* handler, browser::DialogResult* result) noexcept override;

 private:
  std::atomic<TestBrowser*> owner_;
};

// The bar page's browser control: its own browser showing the page, the page's in-place
// object, which records the keys that reach it, and the rendering window's focus.
class HostBrowserControl final
    : public com::Object<browser::IBrowserControl, browser::IOleInPlaceActiveObject> {
 public:
  HostBrowserControl(com::ComPtr<HostFrame> browser, com::ComPtr<com::IDispatch> external,
                     browser::WindowId renderWindow, std::shared_ptr<Recorder> record)
      : browser_(std::move(browser)),
        external_(std::move(external)),
        renderWindow_(renderWindow),
        record_(std::move(record)) {}

  com::HRESULT GetBrowser(browser::IWebBrowser2** out) noexcept override;
  com::HRESULT GetInPlaceActiveObject(browser::IOleInPlaceActiveObject** out) noexcept override;
  com::HRESULT GetRenderWindow(browser::WindowId* out) noexcept override;
  com::HRESULT Focus() noexcept override;
  com::HRESULT SetFocusSink(browser::IFocusSink* sink) noexcept override;
  com::HRESULT TranslateAccelerator(const browser::Msg& message) noexcept override;

  com::ComPtr<com::IDispatch> external() const { return external_; }
  com::ComPtr<HostFrame> browser() const { return browser_; }
  // The rendering window gains or loses the focus (the test's click or Tab away).
  void setFocus(bool hasFocus, browser::WindowId other);
  bool hasFocus() const { return focused_; }
  // Drops what the control holds (the window closed).
  void detach();

 private:
  com::ComPtr<HostFrame> browser_;
  com::ComPtr<com::IDispatch> external_;
  browser::WindowId renderWindow_;
  std::shared_ptr<Recorder> record_;
  com::ComPtr<browser::IFocusSink> focusSink_;
  bool focused_ = false;
};

}  // namespace vindara::testing::browser
