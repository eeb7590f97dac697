#pragma once

#include <atomic>
#include <map>
#include <string>

#include "browser/HostDocument.h"
#include "platform/browser/BrowserEvents.h"
#include "platform/browser/WebBrowser.h"

// One browser of the test host: a browser window's top frame (which raises the navigation
// events and answers ShowBrowserBar), a frame of its page, or a bar page's control. Used on
// its browser window's thread.
namespace vindara::testing::browser {

class TestBrowser;

class HostFrame final : public com::Object<browser::IWebBrowser2, browser::IEventSource> {
 public:
  // `owner` is set for a window's top frame only.
  HostFrame(std::string name, TestBrowser* owner) : name_(std::move(name)), owner_(owner) {}

  com::HRESULT GetIDsOfNames(const com::Guid&, std::span<const std::string_view>,
                             com::DispId* ids) noexcept override;
  com::HRESULT Invoke(com::DispId, const com::Guid&, std::uint16_t, std::span<const com::Variant>,
                      com::Variant*) noexcept override;
  com::HRESULT ShowBrowserBar(const com::Variant& clsid, const com::Variant& show,
                              const com::Variant& size) noexcept override;
  com::HRESULT GetDocument(browser::IHtmlDocument** out) noexcept override;
  com::HRESULT Advise(const com::Guid& events, com::IDispatch* sink, std::uint32_t* cookie) noexcept override;
  com::HRESULT Unadvise(std::uint32_t cookie) noexcept override;

  const std::string& name() const { return name_; }
  com::ComPtr<HostDocument> document() const { return document_; }
  // Shows `document` from now on and returns the one it replaces.
  com::ComPtr<HostDocument> replaceDocument(com::ComPtr<HostDocument> document);
  // Invokes `id` on every advised sink (a copy of the list: a sink may unadvise meanwhile).
  void raise(com::DispId id, std::span<const com::Variant> args);
  std::size_t sinkCount() const { return sinks_.size(); }
  // Drops the sinks and the link to the owner (the window closed).
  void detach();
  // This frame's IDispatch identity, as events carry it.
  com::ComPtr<com::IDispatch> identity() {
    return com::ComPtr<com::IDispatch>(static_cast<browser::IWebBrowser2*>(this));
  }

 private:
  std::string name_;
  TestBrowser* owner_;
  com::ComPtr<HostDocument> document_;
  std::map<std::uint32_t, com::ComPtr<com::IDispatch>> sinks_;
  std::uint32_t nextCookie_ = 1;
};

}  // namespace vindara::testing::browser
