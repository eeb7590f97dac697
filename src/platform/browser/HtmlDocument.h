#pragma once

#include <string>

#include "platform/browser/CommandTarget.h"
#include "platform/browser/DocHostUIHandler.h"
#include "platform/com/Dispatch.h"

namespace platform::html {
class Document;
}

// A document a browser shows (a visited page, a frame's page, the bar's own page), as our DOM
// with its address. The DOM lives as long as this object; the host keeps a replaced document
// until the sinks' handlers of the event that replaced it have returned, so a pointer taken
// from dom() stays valid that long even without a reference. Called on the browser window's
// thread; one thread at a time works on one DOM.
namespace platform::browser {

class IHtmlDocument : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{5A3C8E61-9D14-4B27-A0F6-3E81C25D7B94}");
  using Parent = com::IUnknown;

  // The address the document was loaded from.
  virtual HRESULT GetUrl(std::string* url) noexcept = 0;
  // The tree; never null.
  virtual html::Document* Dom() noexcept = 0;
  // The page's script object: names resolve to the page script's global functions, which run
  // when invoked as methods. E_FAIL for a page without script.
  virtual HRESULT GetScript(com::IDispatch** out) noexcept = 0;
  // The browser's own UI handler and command target of this document (from its client site).
  virtual HRESULT GetDefaultUIHandler(IDocHostUIHandler** out) noexcept = 0;
  virtual HRESULT GetDefaultCommandTarget(IOleCommandTarget** out) noexcept = 0;
  // Installs `handler` as the document's UI handler (with a reference); when it also answers
  // IOleCommandTarget that becomes the document's command target. Null restores the defaults.
  virtual HRESULT SetUIHandler(IDocHostUIHandler* handler) noexcept = 0;

 protected:
  ~IHtmlDocument() = default;
};

}  // namespace platform::browser
