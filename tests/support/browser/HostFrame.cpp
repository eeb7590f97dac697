#include "browser/HostFrame.h"

#include <vector>

#include "browser/TestBrowser.h"

namespace vindara::testing::browser {

using com::HRESULT;

HRESULT HostFrame::GetIDsOfNames(const com::Guid&, std::span<const std::string_view> names,
                                 com::DispId* ids) noexcept {
  if (ids) std::fill(ids, ids + names.size(), com::kDispIdUnknown);
  return com::DISP_E_UNKNOWNNAME;
}

HRESULT HostFrame::Invoke(com::DispId, const com::Guid&, std::uint16_t, std::span<const com::Variant>,
                          com::Variant*) noexcept {
  return com::DISP_E_MEMBERNOTFOUND;
}

HRESULT HostFrame::ShowBrowserBar(const com::Variant& clsid, const com::Variant& show,
                                  const com::Variant&) noexcept {
  if (!owner_) return com::E_NOTIMPL;
  return owner_->onShowBrowserBar(clsid, show);
}

HRESULT HostFrame::GetDocument(browser::IHtmlDocument** out) noexcept {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  if (!document_) return com::E_FAIL;
  return document_->QueryInterface(browser::IHtmlDocument::kIid, reinterpret_cast<void**>(out));
}

HRESULT HostFrame::Advise(const com::Guid& events, com::IDispatch* sink, std::uint32_t* cookie) noexcept {
  if (!sink || !cookie) return com::E_POINTER;
  *cookie = 0;
  if (events != browser::kDiidWebBrowserEvents2 || !owner_) return com::E_NOINTERFACE;
  *cookie = nextCookie_++;
  sinks_[*cookie] = com::ComPtr<com::IDispatch>(sink);
  return com::S_OK;
}

HRESULT HostFrame::Unadvise(std::uint32_t cookie) noexcept {
  return sinks_.erase(cookie) ? com::S_OK : com::E_INVALIDARG;
}

com::ComPtr<HostDocument> HostFrame::replaceDocument(com::ComPtr<HostDocument> document) {
  std::swap(document_, document);
  return document;
}

void HostFrame::raise(com::DispId id, std::span<const com::Variant> args) {
  std::vector<std::pair<std::uint32_t, com::ComPtr<com::IDispatch>>> sinks(sinks_.begin(), sinks_.end());
  for (auto& [cookie, sink] : sinks) {
    if (!sinks_.contains(cookie)) continue;  // unadvised by an earlier sink's handler
    sink->Invoke(id, com::Guid{}, com::kInvokeMethod, args, nullptr);
  }
}

void HostFrame::detach() {
  sinks_.clear();
  owner_ = nullptr;
  document_.reset();
}

}  // namespace vindara::testing::browser
