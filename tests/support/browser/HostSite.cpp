#include "browser/HostSite.h"

#include "browser/TestBrowser.h"

namespace vindara::testing::browser {

using com::HRESULT;

#define OWNER_OR_FAIL()               \
  TestBrowser* owner = owner_.load(); \
  if (!owner) return com::E_UNEXPECTED

HRESULT HostSite::GetWindow(browser::WindowId* out) noexcept {
  if (!out) return com::E_POINTER;
  OWNER_OR_FAIL();
  *out = owner->frameWindow();
  return com::S_OK;
}

HRESULT HostSite::OnFocusChangeIS(com::IUnknown*, bool hasFocus) noexcept {
  OWNER_OR_FAIL();
  owner->onFocusChange(hasFocus);
  return com::S_OK;
}

HRESULT HostSite::QueryStatus(const com::Guid*, std::span<browser::OleCmd> commands) noexcept {
  for (browser::OleCmd& command : commands) command.flags = 0;
  return com::S_OK;
}

HRESULT HostSite::Exec(const com::Guid*, std::uint32_t, std::uint32_t, const com::Variant*,
                       com::Variant*) noexcept {
  return com::E_NOTIMPL;
}

HRESULT HostSite::QueryService(const com::Guid& service, const com::Guid& iid, void** out) noexcept {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  OWNER_OR_FAIL();
  if (service != browser::kSidWebBrowserApp) return com::E_NOINTERFACE;
  return owner->top()->QueryInterface(iid, out);
}

HRESULT HostSite::CreateWindow(browser::WindowId parent, browser::IWindowHandler* handler,
                               browser::WindowId* out) noexcept {
  OWNER_OR_FAIL();
  return owner->createWindow(parent, handler, out);
}
HRESULT HostSite::DestroyWindow(browser::WindowId window) noexcept {
  OWNER_OR_FAIL();
  return owner->destroyWindow(window);
}
HRESULT HostSite::ShowWindow(browser::WindowId window, bool show) noexcept {
  OWNER_OR_FAIL();
  return owner->showWindow(window, show);
}
bool HostSite::IsWindow(browser::WindowId window) noexcept {
  TestBrowser* owner = owner_.load();
  return owner && owner->isWindow(window);
}
bool HostSite::IsWindowVisible(browser::WindowId window) noexcept {
  TestBrowser* owner = owner_.load();
  return owner && owner->isWindowVisible(window);
}
HRESULT HostSite::PostMessage(browser::WindowId window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) noexcept {
  OWNER_OR_FAIL();
  return owner->postMessage({window, message, wParam, lParam});
}
HRESULT HostSite::SetTimer(browser::WindowId window, std::uint32_t id, std::uint32_t milliseconds) noexcept {
  OWNER_OR_FAIL();
  return owner->setTimer(window, id, milliseconds);
}
HRESULT HostSite::KillTimer(browser::WindowId window, std::uint32_t id) noexcept {
  OWNER_OR_FAIL();
  return owner->killTimer(window, id);
}
HRESULT HostSite::WatchSocket(browser::WindowId window, int fd, std::uint32_t message,
                              std::uint32_t events) noexcept {
  OWNER_OR_FAIL();
  return owner->watchSocket(window, fd, message, events);
}
HRESULT HostSite::CreateBrowserControl(browser::WindowId parent, std::string_view url,
                                       com::IDispatch* external, browser::IBrowserControl** out) noexcept {
  OWNER_OR_FAIL();
  return owner->createBrowserControl(parent, url, external, out);
}

HRESULT HostBrowserControl::GetBrowser(browser::IWebBrowser2** out) noexcept {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  if (!browser_) return com::E_FAIL;
  return browser_->QueryInterface(browser::IWebBrowser2::kIid, reinterpret_cast<void**>(out));
}

HRESULT HostBrowserControl::GetInPlaceActiveObject(browser::IOleInPlaceActiveObject** out) noexcept {
  if (!out) return com::E_POINTER;
  return QueryInterface(browser::IOleInPlaceActiveObject::kIid, reinterpret_cast<void**>(out));
}

HRESULT HostBrowserControl::GetRenderWindow(browser::WindowId* out) noexcept {
  if (!out) return com::E_POINTER;
  *out = renderWindow_;
  return com::S_OK;
}

HRESULT HostBrowserControl::Focus() noexcept {
  setFocus(true, 0);
  return com::S_OK;
}

HRESULT HostBrowserControl::SetFocusSink(browser::IFocusSink* sink) noexcept {
  focusSink_ = com::ComPtr<browser::IFocusSink>(sink);
  return com::S_OK;
}

HRESULT HostBrowserControl::TranslateAccelerator(const browser::Msg& message) noexcept {
  record_->add("key " + std::to_string(message.message) + " " + std::to_string(message.wParam));
  // The page uses Tab to move between its fields; other keys go back to the browser.
  return (message.message == browser::kWmKeyDown && message.wParam == 0x09) ? com::S_OK : com::S_FALSE;
}

void HostBrowserControl::setFocus(bool hasFocus, browser::WindowId other) {
  if (focused_ == hasFocus) return;
  focused_ = hasFocus;
  if (com::ComPtr<browser::IFocusSink> sink = focusSink_) sink->OnFocusChange(hasFocus, other);
}

void HostBrowserControl::detach() {
  focusSink_.reset();
  external_.reset();
  if (browser_) {
    if (com::ComPtr<HostDocument> page = browser_->document()) page->setExternal(nullptr);
    browser_->detach();
  }
  browser_.reset();
}

HRESULT HostSite::MessageBox(browser::WindowId, std::string_view text, std::string_view caption,
                             std::uint32_t style, int* answer) noexcept {
  OWNER_OR_FAIL();
  return owner->services().messageBox(text, caption, style, answer);
}

HRESULT HostSite::TrackPopupMenu(browser::WindowId, browser::Point at,
                                 std::span<const browser::MenuItem> items, std::uint32_t* command) noexcept {
  OWNER_OR_FAIL();
  return owner->services().popupMenu(at, items, command);
}

HRESULT HostSite::RunDialog(browser::WindowId, const browser::DialogTemplate& dialog,
                            browser::IDialogHandler* handler, browser::DialogResult* result) noexcept {
  OWNER_OR_FAIL();
  return owner->services().runDialog(dialog, handler, result);
}

}  // namespace vindara::testing::browser
