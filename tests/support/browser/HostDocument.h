#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browser/BarPageFunctions.h"
#include "browser/Recorder.h"
#include "platform/browser/HtmlDocument.h"
#include "platform/com/Object.h"
#include "platform/html/HtmlDocument.h"

// A document of the test host (a visited page, a frame's page, the bar page) with the
// browser's own UI handler and command target, which record what reaches them, and the page's
// script object. Made and used on its browser window's thread.
namespace vindara::testing::browser {

namespace browser = platform::browser;
namespace com = platform::com;

// The page script's global functions as a script object: invoking one records
// "script <name>(<arguments>)" (and runs the bar page's native stand-ins, BarPageFunctions.h,
// on `dom`; their alerts are recorded as "alert <text>"); other names are unknown.
class HostScript final : public com::Object<com::IDispatch> {
 public:
  HostScript(std::vector<std::string> functions, std::shared_ptr<Recorder> record,
             platform::html::Document* dom = nullptr, std::string address = {})
      : functions_(std::move(functions)),
        record_(std::move(record)),
        dom_(dom),
        address_(std::move(address)) {}
  // The page's window.external, which the bar page's functions call (null: none).
  void setExternal(com::ComPtr<com::IDispatch> external) { external_ = std::move(external); }
  com::HRESULT GetIDsOfNames(const com::Guid& iid, std::span<const std::string_view> names,
                             com::DispId* ids) noexcept override;
  com::HRESULT Invoke(com::DispId id, const com::Guid& iid, std::uint16_t kind,
                      std::span<const com::Variant> args, com::Variant* result) noexcept override;

 private:
  std::vector<std::string> functions_;
  std::shared_ptr<Recorder> record_;
  platform::html::Document* dom_;  // the document's, which outlives its script object's use
  std::string address_;
  com::ComPtr<com::IDispatch> external_;
  BarPageState state_;  // the bar page script's variables
};

// The names of the global functions `script` declares ("function name(").
std::vector<std::string> scriptFunctions(std::string_view script);

// The browser's own UI handler and command target of one document; every call is recorded as
// "default <call> ...". Its window is the document's window (`window`).
class DefaultUIHandler final
    : public com::Object<browser::IDocHostUIHandler, browser::IOleCommandTarget, browser::IOleWindow> {
 public:
  DefaultUIHandler(std::shared_ptr<Recorder> record, browser::WindowId window)
      : record_(std::move(record)), window_(window) {}

  com::HRESULT ShowContextMenu(std::uint32_t kind, const browser::Point& at, com::IUnknown* commandTarget,
                               platform::html::Element* source) noexcept override;
  com::HRESULT GetHostInfo(browser::HostInfo* info) noexcept override;
  com::HRESULT ShowUI(std::uint32_t, com::IUnknown*, browser::IOleCommandTarget*, com::IUnknown*,
                      com::IUnknown*) noexcept override;
  com::HRESULT HideUI() noexcept override;
  com::HRESULT UpdateUI() noexcept override;
  com::HRESULT EnableModeless(bool enable) noexcept override;
  com::HRESULT OnDocWindowActivate(bool activate) noexcept override;
  com::HRESULT OnFrameWindowActivate(bool activate) noexcept override;
  com::HRESULT ResizeBorder(const browser::Rect&, com::IUnknown*, bool) noexcept override;
  com::HRESULT TranslateAccelerator(const browser::Msg& message, const com::Guid*,
                                    std::uint32_t) noexcept override;
  com::HRESULT GetOptionKeyPath(std::string* key, std::uint32_t) noexcept override;
  com::HRESULT GetDropTarget(com::IUnknown*, com::IUnknown** out) noexcept override;
  com::HRESULT GetExternal(com::IDispatch** out) noexcept override;
  com::HRESULT TranslateUrl(std::uint32_t, std::string_view url, std::string* out) noexcept override;
  com::HRESULT FilterDataObject(com::IUnknown*, com::IUnknown** out) noexcept override;

  com::HRESULT QueryStatus(const com::Guid* group, std::span<browser::OleCmd> commands) noexcept override;
  com::HRESULT Exec(const com::Guid* group, std::uint32_t id, std::uint32_t option, const com::Variant* in,
                    com::Variant* out) noexcept override;

  com::HRESULT GetWindow(browser::WindowId* out) noexcept override;

 private:
  void add(std::string line) { record_->add("default " + std::move(line)); }
  std::shared_ptr<Recorder> record_;
  browser::WindowId window_;
};

class HostDocument final : public com::Object<browser::IHtmlDocument> {
 public:
  // `scriptText`: the page's scripts joined (empty: a page without script).
  HostDocument(std::string url, std::unique_ptr<platform::html::Document> dom, const std::string& scriptText,
               std::shared_ptr<Recorder> record, browser::WindowId window);

  com::HRESULT GetUrl(std::string* url) noexcept override;
  platform::html::Document* Dom() noexcept override { return dom_.get(); }
  com::HRESULT GetScript(com::IDispatch** out) noexcept override;
  com::HRESULT GetDefaultUIHandler(browser::IDocHostUIHandler** out) noexcept override;
  com::HRESULT GetDefaultCommandTarget(browser::IOleCommandTarget** out) noexcept override;
  com::HRESULT SetUIHandler(browser::IDocHostUIHandler* handler) noexcept override;

  const std::string& url() const { return url_; }
  // Hands the page's script its window.external.
  void setExternal(com::ComPtr<com::IDispatch> external) {
    if (script_) script_->setExternal(std::move(external));
  }
  // What the page's context menu, commands and queries reach now: the installed handler, or
  // the default one.
  com::ComPtr<browser::IDocHostUIHandler> uiHandler() const;
  com::ComPtr<browser::IOleCommandTarget> commandTarget() const;
  com::ComPtr<DefaultUIHandler> defaultHandler() const { return default_; }

 private:
  std::string url_;
  std::unique_ptr<platform::html::Document> dom_;
  com::ComPtr<HostScript> script_;
  com::ComPtr<DefaultUIHandler> default_;
  com::ComPtr<browser::IDocHostUIHandler> installed_;
  com::ComPtr<browser::IOleCommandTarget> installedTarget_;
  std::shared_ptr<Recorder> record_;
};

// Text of a variant for records: text as it is, integers and booleans as numbers.
std::string describe(const com::Variant& value);
std::string guidText(const com::Guid* group);

}  // namespace vindara::testing::browser
