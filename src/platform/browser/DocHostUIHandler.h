#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/browser/CommandTarget.h"
#include "platform/browser/Window.h"
#include "platform/com/Dispatch.h"

namespace platform::html {
class Element;
}

// How a visited document asks its host about its user interface. Every document has the
// browser's own handler; a bar may install its own in its place (HtmlDocument.h) and forward
// to the default. Called on the browser window's thread.
namespace platform::browser {

// What GetHostInfo fills.
struct HostInfo {
  std::uint32_t flags = 0;
  std::uint32_t doubleClick = 0;
};

enum ContextMenuKind : std::uint32_t {
  kContextMenuDefault = 0,
  kContextMenuImage = 1,
  kContextMenuControl = 2,
  kContextMenuTable = 3,
  kContextMenuTextSelect = 4,
  kContextMenuAnchor = 5,
};

class IDocHostUIHandler : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{BD3F23C0-D43E-11CF-893B-00AA00BDCE1A}");
  using Parent = com::IUnknown;

  // The page's context menu at screen point `at` over `source` (an element of the document,
  // valid during the call). `commandTarget` answers IOleWindow for the window to track a menu
  // in. S_OK: handled (no menu of the browser's); S_FALSE: the browser shows its own.
  virtual HRESULT ShowContextMenu(std::uint32_t kind, const Point& at, com::IUnknown* commandTarget,
                                  html::Element* source) noexcept = 0;
  virtual HRESULT GetHostInfo(HostInfo* info) noexcept = 0;
  virtual HRESULT ShowUI(std::uint32_t kind, com::IUnknown* activeObject, IOleCommandTarget* commandTarget,
                         com::IUnknown* frame, com::IUnknown* document) noexcept = 0;
  virtual HRESULT HideUI() noexcept = 0;
  virtual HRESULT UpdateUI() noexcept = 0;
  virtual HRESULT EnableModeless(bool enable) noexcept = 0;
  virtual HRESULT OnDocWindowActivate(bool activate) noexcept = 0;
  virtual HRESULT OnFrameWindowActivate(bool activate) noexcept = 0;
  virtual HRESULT ResizeBorder(const Rect& border, com::IUnknown* window, bool frameWindow) noexcept = 0;
  virtual HRESULT TranslateAccelerator(const Msg& message, const Guid* group,
                                       std::uint32_t command) noexcept = 0;
  virtual HRESULT GetOptionKeyPath(std::string* key, std::uint32_t reserved) noexcept = 0;
  virtual HRESULT GetDropTarget(com::IUnknown* dropTarget, com::IUnknown** out) noexcept = 0;
  virtual HRESULT GetExternal(com::IDispatch** out) noexcept = 0;
  virtual HRESULT TranslateUrl(std::uint32_t translate, std::string_view url, std::string* out) noexcept = 0;
  virtual HRESULT FilterDataObject(com::IUnknown* object, com::IUnknown** out) noexcept = 0;

 protected:
  ~IDocHostUIHandler() = default;
};

}  // namespace platform::browser
