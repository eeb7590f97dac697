#include "browser/HostDocument.h"

#include <algorithm>
#include <regex>

#include "browser/BarPageFunctions.h"

namespace vindara::testing::browser {

using com::HRESULT;

std::string describe(const com::Variant& value) {
  switch (value.type()) {
    case com::Variant::Type::Text:
      return value.text();
    case com::Variant::Type::Int32:
      return std::to_string(value.toInt32());
    case com::Variant::Type::Boolean:
      return value.toBool() ? "true" : "false";
    case com::Variant::Type::Dispatch:
      return "<object>";
    case com::Variant::Type::Empty:
      break;
  }
  return "<empty>";
}

std::string guidText(const com::Guid* group) { return group ? group->toString() : "null"; }

std::vector<std::string> scriptFunctions(std::string_view script) {
  static const std::regex declaration(R"(function\s+([A-Za-z_$][A-Za-z0-9_$]*)\s*\()");
  std::vector<std::string> names;
  const std::string text(script);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator();
       ++it) {
    names.push_back((*it)[1].str());
  }
  return names;
}

HRESULT HostScript::GetIDsOfNames(const com::Guid& iid, std::span<const std::string_view> names,
                                  com::DispId* ids) noexcept {
  if (iid != com::Guid{}) return com::DISP_E_UNKNOWNINTERFACE;
  if (!ids || names.empty()) return com::E_POINTER;
  HRESULT result = com::S_OK;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto found = std::find(functions_.begin(), functions_.end(), names[i]);
    ids[i] = (i == 0 && found != functions_.end()) ? static_cast<com::DispId>(found - functions_.begin() + 1)
                                                   : com::kDispIdUnknown;
    if (ids[i] == com::kDispIdUnknown) result = com::DISP_E_UNKNOWNNAME;
  }
  return result;
}

HRESULT HostScript::Invoke(com::DispId id, const com::Guid& iid, std::uint16_t kind,
                           std::span<const com::Variant> args, com::Variant* result) noexcept {
  if (iid != com::Guid{}) return com::DISP_E_UNKNOWNINTERFACE;
  if (id < 1 || id > static_cast<com::DispId>(functions_.size()) || !(kind & com::kInvokeMethod)) {
    return com::DISP_E_MEMBERNOTFOUND;
  }
  std::string line = "script " + functions_[id - 1] + "(";
  for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + describe(args[i]);
  record_->add(line + ")");
  if (dom_) {
    BarPage page{*dom_, address_, external_.get(),
                 [this](const std::string& text) { record_->add("alert " + text); }};
    runBarPageFunction(functions_[id - 1], args, page, state_);
  }
  if (result) *result = com::Variant();
  return com::S_OK;
}

HRESULT DefaultUIHandler::ShowContextMenu(std::uint32_t kind, const browser::Point& at, com::IUnknown*,
                                          platform::html::Element* source) noexcept {
  add("ShowContextMenu " + std::to_string(kind) + " " + std::to_string(at.x) + "," + std::to_string(at.y) +
      " " + (source ? source->tagName() : std::string("null")));
  return com::S_FALSE;  // the browser's own menu
}
HRESULT DefaultUIHandler::GetHostInfo(browser::HostInfo* info) noexcept {
  add("GetHostInfo");
  if (info) *info = {};
  return com::S_OK;
}
HRESULT DefaultUIHandler::ShowUI(std::uint32_t, com::IUnknown*, browser::IOleCommandTarget*, com::IUnknown*,
                                 com::IUnknown*) noexcept {
  add("ShowUI");
  return com::S_FALSE;
}
HRESULT DefaultUIHandler::HideUI() noexcept {
  add("HideUI");
  return com::S_OK;
}
HRESULT DefaultUIHandler::UpdateUI() noexcept {
  add("UpdateUI");
  return com::S_OK;
}
HRESULT DefaultUIHandler::EnableModeless(bool enable) noexcept {
  add(std::string("EnableModeless ") + (enable ? "true" : "false"));
  return com::S_OK;
}
HRESULT DefaultUIHandler::OnDocWindowActivate(bool activate) noexcept {
  add(std::string("OnDocWindowActivate ") + (activate ? "true" : "false"));
  return com::S_OK;
}
HRESULT DefaultUIHandler::OnFrameWindowActivate(bool activate) noexcept {
  add(std::string("OnFrameWindowActivate ") + (activate ? "true" : "false"));
  return com::S_OK;
}
HRESULT DefaultUIHandler::ResizeBorder(const browser::Rect&, com::IUnknown*, bool) noexcept {
  add("ResizeBorder");
  return com::S_OK;
}
HRESULT DefaultUIHandler::TranslateAccelerator(const browser::Msg& message, const com::Guid*,
                                               std::uint32_t) noexcept {
  add("TranslateAccelerator " + std::to_string(message.message) + " " + std::to_string(message.wParam));
  return com::S_FALSE;
}
HRESULT DefaultUIHandler::GetOptionKeyPath(std::string* key, std::uint32_t) noexcept {
  add("GetOptionKeyPath");
  if (key) key->clear();
  return com::S_FALSE;
}
HRESULT DefaultUIHandler::GetDropTarget(com::IUnknown*, com::IUnknown** out) noexcept {
  add("GetDropTarget");
  if (out) *out = nullptr;
  return com::E_NOTIMPL;
}
HRESULT DefaultUIHandler::GetExternal(com::IDispatch** out) noexcept {
  add("GetExternal");
  if (out) *out = nullptr;
  return com::S_FALSE;
}
HRESULT DefaultUIHandler::TranslateUrl(std::uint32_t, std::string_view url, std::string* out) noexcept {
  add("TranslateUrl " + std::string(url));
  if (out) out->clear();
  return com::S_FALSE;
}
HRESULT DefaultUIHandler::FilterDataObject(com::IUnknown*, com::IUnknown** out) noexcept {
  add("FilterDataObject");
  if (out) *out = nullptr;
  return com::S_FALSE;
}

HRESULT DefaultUIHandler::QueryStatus(const com::Guid* group, std::span<browser::OleCmd> commands) noexcept {
  std::string line = "QueryStatus " + guidText(group);
  for (browser::OleCmd& command : commands) {
    line += " " + std::to_string(command.id);
    command.flags = 3;  // supported and enabled
  }
  add(line);
  return com::S_OK;
}

HRESULT DefaultUIHandler::Exec(const com::Guid* group, std::uint32_t id, std::uint32_t option,
                               const com::Variant* in, com::Variant*) noexcept {
  add("Exec " + guidText(group) + " " + std::to_string(id) + " " + std::to_string(option) +
      (in ? " " + describe(*in) : std::string()));
  return com::S_OK;
}

HRESULT DefaultUIHandler::GetWindow(browser::WindowId* out) noexcept {
  if (!out) return com::E_POINTER;
  *out = window_;
  return com::S_OK;
}

HostDocument::HostDocument(std::string url, std::unique_ptr<platform::html::Document> dom,
                           const std::string& scriptText, std::shared_ptr<Recorder> record,
                           browser::WindowId window)
    : url_(std::move(url)), dom_(std::move(dom)), record_(std::move(record)) {
  if (!scriptText.empty())
    script_ = Object::create<HostScript>(scriptFunctions(scriptText), record_, dom_.get(), url_);
  default_ = Object::create<DefaultUIHandler>(record_, window);
}

HRESULT HostDocument::GetUrl(std::string* url) noexcept {
  if (!url) return com::E_POINTER;
  *url = url_;
  return com::S_OK;
}

HRESULT HostDocument::GetScript(com::IDispatch** out) noexcept {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  if (!script_) return com::E_FAIL;
  return script_->QueryInterface(com::IDispatch::kIid, reinterpret_cast<void**>(out));
}

HRESULT HostDocument::GetDefaultUIHandler(browser::IDocHostUIHandler** out) noexcept {
  if (!out) return com::E_POINTER;
  return default_->QueryInterface(browser::IDocHostUIHandler::kIid, reinterpret_cast<void**>(out));
}

HRESULT HostDocument::GetDefaultCommandTarget(browser::IOleCommandTarget** out) noexcept {
  if (!out) return com::E_POINTER;
  return default_->QueryInterface(browser::IOleCommandTarget::kIid, reinterpret_cast<void**>(out));
}

HRESULT HostDocument::SetUIHandler(browser::IDocHostUIHandler* handler) noexcept {
  installed_ = com::ComPtr<browser::IDocHostUIHandler>(handler);
  installedTarget_ = com::queryInterface<browser::IOleCommandTarget>(handler);
  record_->add(handler ? "SetUIHandler " + url_ : "SetUIHandler null " + url_);
  return com::S_OK;
}

com::ComPtr<browser::IDocHostUIHandler> HostDocument::uiHandler() const {
  if (installed_) return installed_;
  return com::ComPtr<browser::IDocHostUIHandler>(default_.get());
}

com::ComPtr<browser::IOleCommandTarget> HostDocument::commandTarget() const {
  if (installedTarget_) return installedTarget_;
  return com::ComPtr<browser::IOleCommandTarget>(default_.get());
}

}  // namespace vindara::testing::browser
