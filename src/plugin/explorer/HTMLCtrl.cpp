// The bar's COM side: the site link, the desk band, persistence, the input object, and the
// visited page's UI handler and command target.
#include "plugin/explorer/HTMLCtrl.h"

#include "platform/browser/BrowserEvents.h"
#include "platform/browser/HostServices.h"
#include "platform/browser/HtmlDocument.h"
#include "platform/browser/ServiceProvider.h"
#include "plugin/explorer/detail/UIObj.h"

namespace vdrabar {

namespace browser = platform::browser;
namespace com = platform::com;
using com::ComPtr;
using com::HRESULT;

HTMLCtrl::HTMLCtrl() : focusHook_(com::Object<browser::IFocusSink>::create<BandFocusHook>(this)) {}

HTMLCtrl::~HTMLCtrl() { releaseAll(); }

HRESULT HTMLCtrl::SetSite(com::IUnknown* site) noexcept {
  if (site_) releaseAll();
  if (!site) return com::S_OK;
  site_ = ComPtr<com::IUnknown>(site);
  ComPtr<browser::IOleWindow> parentWindow = com::queryInterface<browser::IOleWindow>(site);
  if (!parentWindow || com::failed(parentWindow->GetWindow(&parent_)) || parent_ == 0) return com::E_FAIL;
  host_ = com::queryInterface<browser::IWindowHost>(site);
  // A bar without its window cannot show anything: the browser is told so.
  if (!host_ || com::failed(host_->CreateWindow(parent_, this, &window_))) {
    window_ = 0;
    return com::E_FAIL;
  }
  if (!focusHook_ || !focusHook_->setSite(site)) return com::E_FAIL;

  // The visited page's browser, through the site's command target and its services.
  ComPtr<browser::IOleCommandTarget> target = com::queryInterface<browser::IOleCommandTarget>(site);
  ComPtr<browser::IServiceProvider> services = target.as<browser::IServiceProvider>();
  if (!services ||
      com::failed(
          services->QueryService(browser::kSidWebBrowserApp, browser::IWebBrowser2::kIid, browser_.put())) ||
      !browser_) {
    browser_.reset();
    return com::S_OK;
  }
  // The first attempt decides whether this window is followed at all: a link that failed for
  // another reason than a main program not running leaves the window alone.
  if (connectCore() != 0) return com::S_OK;
  events_ = browser_.as<browser::IEventSource>();
  if (!events_ || com::failed(events_->Advise(browser::kDiidWebBrowserEvents2, static_cast<IHTMLCtrl*>(this),
                                              &cookie_))) {
    cookie_ = 0;
    events_.reset();
    closeSocket();
  }
  return com::S_OK;
}

HRESULT HTMLCtrl::GetSite(const Guid& iid, void** out) noexcept {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  if (!site_) return com::E_FAIL;
  return site_->QueryInterface(iid, out);
}

HRESULT HTMLCtrl::GetWindow(WindowId* out) noexcept {
  if (!out) return com::E_POINTER;
  *out = window_;
  return window_ ? com::S_OK : com::E_FAIL;
}

HRESULT HTMLCtrl::ContextSensitiveHelp(bool) noexcept { return com::E_NOTIMPL; }

HRESULT HTMLCtrl::ShowDW(bool show) noexcept {
  if (window_ && host_) host_->ShowWindow(window_, show);
  return com::S_OK;
}

HRESULT HTMLCtrl::CloseDW(std::uint32_t) noexcept {
  if (window_ && host_) {
    host_->ShowWindow(window_, false);
    if (host_->IsWindow(window_)) destroyWindow();
  }
  window_ = 0;
  return com::S_OK;
}

HRESULT HTMLCtrl::ResizeBorderDW(const browser::Rect*, com::IUnknown*, bool) noexcept {
  return com::E_NOTIMPL;
}

HRESULT HTMLCtrl::GetBandInfo(std::uint32_t, std::uint32_t, browser::BandInfo* info) noexcept {
  // The band id and view mode change nothing in what the bar answers.
  if (!info) return com::E_INVALIDARG;
  using Mask = browser::BandInfo;
  if (info->mask & Mask::kMinSize) info->minSize = {100, 100};
  if (info->mask & Mask::kMaxSize) info->maxSize = {-1, -1};
  if (info->mask & Mask::kIntegral) info->integral = {1, 1};
  if (info->mask & Mask::kActual) info->actual = {0, 0};
  if (info->mask & Mask::kTitle) info->title = "Vindara";
  if (info->mask & Mask::kModeFlags) info->modeFlags = Mask::kVariableHeight;
  // The browser's own background.
  info->mask &= ~static_cast<std::uint32_t>(Mask::kBackgroundColor);
  return com::S_OK;
}

HRESULT HTMLCtrl::GetClassID(Guid* out) noexcept {
  if (!out) return com::E_POINTER;
  *out = kClsidHTMLCtrl;
  return com::S_OK;
}

HRESULT HTMLCtrl::IsDirty() noexcept { return dirty_ ? com::S_OK : com::S_FALSE; }

HRESULT HTMLCtrl::InitNew() noexcept {
  dirty_ = true;
  return com::S_OK;
}

HRESULT HTMLCtrl::UIActivateIO(bool activate, const browser::Msg*) noexcept {
  if (activate && focusHook_) focusHook_->focus();
  return com::S_OK;
}

HRESULT HTMLCtrl::HasFocusIO() noexcept {
  return focusHook_ && focusHook_->hasFocus() ? com::S_OK : com::S_FALSE;
}

HRESULT HTMLCtrl::TranslateAcceleratorIO(const browser::Msg& message) noexcept {
  return inPlace_ ? inPlace_->TranslateAccelerator(message) : com::S_FALSE;
}

HRESULT HTMLCtrl::ShowContextMenu(std::uint32_t kind, const browser::Point& at, com::IUnknown* commandTarget,
                                  platform::html::Element* source) noexcept {
  // In capture mode the menu is the page capture's field menu, never the browser's.
  if (capture_.capturing()) return capture_.ShowContextMenu(kind, at, commandTarget, source);
  return defaultHandler_ ? defaultHandler_->ShowContextMenu(kind, at, commandTarget, source) : com::S_OK;
}

// Every other call goes to the page's own handler; without one, the answer a handler that does
// nothing gives.
HRESULT HTMLCtrl::GetHostInfo(browser::HostInfo* info) noexcept {
  return defaultHandler_ ? defaultHandler_->GetHostInfo(info) : com::S_OK;
}
HRESULT HTMLCtrl::ShowUI(std::uint32_t kind, com::IUnknown* activeObject,
                         browser::IOleCommandTarget* commandTarget, com::IUnknown* frame,
                         com::IUnknown* document) noexcept {
  return defaultHandler_ ? defaultHandler_->ShowUI(kind, activeObject, commandTarget, frame, document)
                         : com::S_FALSE;
}
HRESULT HTMLCtrl::HideUI() noexcept { return defaultHandler_ ? defaultHandler_->HideUI() : com::S_OK; }
HRESULT HTMLCtrl::UpdateUI() noexcept { return defaultHandler_ ? defaultHandler_->UpdateUI() : com::S_OK; }
HRESULT HTMLCtrl::EnableModeless(bool enable) noexcept {
  return defaultHandler_ ? defaultHandler_->EnableModeless(enable) : com::S_OK;
}
HRESULT HTMLCtrl::OnDocWindowActivate(bool activate) noexcept {
  return defaultHandler_ ? defaultHandler_->OnDocWindowActivate(activate) : com::S_OK;
}
HRESULT HTMLCtrl::OnFrameWindowActivate(bool activate) noexcept {
  return defaultHandler_ ? defaultHandler_->OnFrameWindowActivate(activate) : com::S_OK;
}
HRESULT HTMLCtrl::ResizeBorder(const browser::Rect& border, com::IUnknown* window,
                               bool frameWindow) noexcept {
  return defaultHandler_ ? defaultHandler_->ResizeBorder(border, window, frameWindow) : com::S_OK;
}
HRESULT HTMLCtrl::TranslateAccelerator(const browser::Msg& message, const Guid* group,
                                       std::uint32_t command) noexcept {
  return defaultHandler_ ? defaultHandler_->TranslateAccelerator(message, group, command) : com::E_NOTIMPL;
}
HRESULT HTMLCtrl::GetOptionKeyPath(std::string* key, std::uint32_t reserved) noexcept {
  return defaultHandler_ ? defaultHandler_->GetOptionKeyPath(key, reserved) : com::E_FAIL;
}
HRESULT HTMLCtrl::GetDropTarget(com::IUnknown* dropTarget, com::IUnknown** out) noexcept {
  return defaultHandler_ ? defaultHandler_->GetDropTarget(dropTarget, out) : com::S_OK;
}
HRESULT HTMLCtrl::GetExternal(com::IDispatch** out) noexcept {
  return defaultHandler_ ? defaultHandler_->GetExternal(out) : com::S_FALSE;
}
HRESULT HTMLCtrl::TranslateUrl(std::uint32_t translate, std::string_view url, std::string* out) noexcept {
  return defaultHandler_ ? defaultHandler_->TranslateUrl(translate, url, out) : com::S_FALSE;
}
HRESULT HTMLCtrl::FilterDataObject(com::IUnknown* object, com::IUnknown** out) noexcept {
  return defaultHandler_ ? defaultHandler_->FilterDataObject(object, out) : com::S_FALSE;
}

HRESULT HTMLCtrl::QueryStatus(const Guid* group, std::span<browser::OleCmd> commands) noexcept {
  return defaultTarget_ ? defaultTarget_->QueryStatus(group, commands) : com::E_NOTIMPL;
}

HRESULT HTMLCtrl::Exec(const Guid* group, std::uint32_t id, std::uint32_t option, const com::Variant* in,
                       com::Variant* out) noexcept {
  if (group && *group == browser::kCgidExplorerBar) return com::S_OK;
  if (!group && (id == browser::kCmdRefresh || id == browser::kCmdStop)) return com::S_OK;
  // A script error on the visited page: the bar page reads it through scriptError, and the
  // browser still shows its own report.
  if (group && *group == browser::kCgidDocHostCommandHandler && id == browser::kCmdShowScriptError)
    scriptError_ = true;
  return defaultTarget_ ? defaultTarget_->Exec(group, id, option, in, out) : com::S_OK;
}

HRESULT HTMLCtrl::mapPage() { return capture_.mapPage() == 0 ? com::S_OK : com::S_FALSE; }

HRESULT HTMLCtrl::unmapPage() {
  if (!capture_.capturing()) return com::S_FALSE;
  return capture_.unmapPage() == 0 ? com::S_OK : com::S_FALSE;
}

HRESULT HTMLCtrl::endDrag(std::string_view fieldId) {
  capture_.endDrag(fieldId);
  return com::S_OK;
}

ComPtr<browser::IHtmlDocument> HTMLCtrl::visitedDocument() {
  ComPtr<browser::IHtmlDocument> document;
  if (browser_) browser_->GetDocument(document.receive());
  return document;
}

ComPtr<browser::IHtmlDocument> HTMLCtrl::barDocument() { return barPageDocument(); }

ComPtr<browser::IHostServices> HTMLCtrl::hostServices() { return std::as_const(*this).hostServices(); }

void HTMLCtrl::callBarScript(std::string_view name) {
  if (name == "clearFields") return callPageFunction(name, clearFieldsId_);
  if (name == "set_buttons") return callPageFunction(name, setButtonsId_);
  com::DispId id = 0;
  callPageFunction(name, id);
}

ComPtr<browser::IHtmlDocument> HTMLCtrl::barPageDocument() const {
  ComPtr<browser::IHtmlDocument> document;
  if (barPage_) barPage_->GetDocument(document.receive());
  return document;
}

ComPtr<browser::IHostServices> HTMLCtrl::hostServices() const {
  return com::queryInterface<browser::IHostServices>(site_.get());
}

void HTMLCtrl::destroyWindow() {
  if (focusHook_) focusHook_->unhook();
  if (uiObj_) uiObj_->setOwner(nullptr);
  uiObj_.reset();
  script_.reset();
  inPlace_.reset();
  barPage_.reset();
  control_.reset();
  const WindowId window = std::exchange(window_, 0);
  if (window && host_) host_->DestroyWindow(window);
}

void HTMLCtrl::releaseAll() {
  stopFollowing();
  closeSocket();
  destroyWindow();
  if (focusHook_) focusHook_->forgetSite();
  browser_.reset();
  if (handledDocument_) handledDocument_->SetUIHandler(nullptr);
  handledDocument_.reset();
  defaultHandler_.reset();
  defaultTarget_.reset();
  host_.reset();
  site_.reset();
  parent_ = 0;
  setButtonsId_ = 0;
  clearFieldsId_ = 0;
}

}  // namespace vdrabar
