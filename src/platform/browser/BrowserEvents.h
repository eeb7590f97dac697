#pragma once

#include <cstdint>

#include "platform/com/Dispatch.h"

// Events of a browser window and its documents, delivered to a sink's IDispatch::Invoke.
// Called on the browser window's thread.
namespace platform::browser {

using com::Guid;
using com::HRESULT;

// The browser window's navigation events. Arguments, in call order:
//   kDispIdBeforeNavigate2, kDispIdNavigateComplete2, kDispIdDocumentComplete:
//     the frame's browser (a dispatch variant; the top frame is the window's own browser,
//     compared by identity) and the address (text);
//   kDispIdOnQuit: none.
inline constexpr Guid kDiidWebBrowserEvents2 = com::guidOf("{34A715A0-6587-11D0-924A-0020AFC7AC4D}");
enum BrowserEventId : com::DispId {
  kDispIdBeforeNavigate2 = 250,
  kDispIdNavigateComplete2 = 252,
  kDispIdOnQuit = 253,
  kDispIdDocumentComplete = 259,
};

// A source of events: the browser window (kDiidWebBrowserEvents2), and later documents and
// their elements. The source holds a reference to each sink until it is unadvised or quits.
class IEventSource : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{2E9B4C17-6A0D-4F83-B5E1-9C74D03A8F25}");
  using Parent = com::IUnknown;

  // Connects `sink` for the events `events`; a cookie above 0 in *cookie. E_NOINTERFACE for
  // events this source does not raise.
  virtual HRESULT Advise(const Guid& events, com::IDispatch* sink, std::uint32_t* cookie) noexcept = 0;
  // E_INVALIDARG for a cookie that is not connected.
  virtual HRESULT Unadvise(std::uint32_t cookie) noexcept = 0;

 protected:
  ~IEventSource() = default;
};

}  // namespace platform::browser
