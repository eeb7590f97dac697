#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser/HostServices.h"
#include "platform/browser/HtmlDocument.h"
#include "platform/com/Dispatch.h"
#include "platform/html/HtmlDocument.h"

// Capture mode on the visited page: every piece of text, every image and every text input of
// the page is highlighted; the user selects pieces (CTRL for several), carries them in a drag
// box to a field of the bar page or picks a field from the field menu, and the bar writes the
// pieces' text into the field and their element paths into the field's hidden path field.
namespace vdrabar {

// Dispatch ids of the events capture mode handles, as the bar's Invoke receives them. A
// highlight's onmousedown handler is its default member (0); the others are the element and
// document events of those numbers. Mouse over and drag start have no number of their own on
// the bar's interface: these two are ours.
enum CaptureEventId : platform::com::DispId {
  kDispIdHighlightMouseDown = 0,
  kDispIdContextMenu = 1023,
  kDispIdClick = -600,
  kDispIdKeyDown = -602,
  kDispIdMouseMove = -606,
  kDispIdMouseOver = 1101,
  kDispIdDragStart = 1102,
};

// The dispatch id of an event by its type ("click" is kDispIdClick); -1 for a type capture
// mode does not handle.
platform::com::DispId captureEventId(std::string_view eventType);

// What the capture needs from the bar that owns it. Called on the browser window's thread
// during the capture's own calls.
class PageCaptureHost {
 public:
  // The document the browser window shows; null when it shows none (or no HTML document).
  virtual platform::com::ComPtr<platform::browser::IHtmlDocument> visitedDocument() = 0;
  // The bar page's document; null before it loaded.
  virtual platform::com::ComPtr<platform::browser::IHtmlDocument> barDocument() = 0;
  // The host's message box and menu service; null when the site offers none.
  virtual platform::com::ComPtr<platform::browser::IHostServices> hostServices() = 0;
  // The bar's window, owner of the capture's message box.
  virtual platform::browser::WindowId barWindow() = 0;
  // Calls the bar page script's global function `name` without arguments.
  virtual void callBarScript(std::string_view name) = 0;

 protected:
  ~PageCaptureHost() = default;
};

// One bar's capture state and the steps of capture mode. Owned by the bar (HTMLCtrl), which
// delegates its capture methods and events here; `host` must outlive it. While capture mode is
// on, it holds a reference to the visited and the bar page's documents, so that every node it
// keeps (highlights, attached elements, drag box, selection) stays valid until capture mode
// ends, even when the browser drops the page meanwhile. Capture mode ends at the latest when
// this object goes, leaving the page as it found it. Only the browser window's thread calls it.
class PageCapture {
 public:
  explicit PageCapture(PageCaptureHost& host);
  ~PageCapture();
  PageCapture(const PageCapture&) = delete;
  PageCapture& operator=(const PageCapture&) = delete;

  bool capturing() const { return capturing_; }
  bool dragging() const { return dragging_; }

  // Enters capture mode: 0, or 1 when already in it or when the visited page or its BODY is
  // missing (capture mode then stays off).
  int mapPage();
  // Leaves capture mode and restores the page: 0, or 1 (after telling the user) when the window
  // shows no document; capture mode then stays on. Outside capture mode: 0.
  int unmapPage();
  // Leaves capture mode as navigation and hiding the bar do: restores the page, then resets the
  // bar page's fields and buttons. Nothing outside capture mode.
  void cancelCapture();

  // Drops the selection into the bar page's field `fieldId`; an empty or unknown id drops
  // nowhere. Either way the drag ends. Nothing when no drag is in progress.
  void endDrag(std::string_view fieldId);

  // Adds (with CTRL: toggles) `node` in the selection, or makes it the selection alone; a
  // highlight stands for the node it wraps. Only nodes of the captured page are taken.
  void selectNode(platform::html::Node* node, bool ctrl);

  // Wraps a text node, an image or a text input of the captured page in a highlight; false
  // when the node is not wrapped (outside capture mode, text that shows nothing, or the
  // replacement failed).
  bool wrapNode(platform::html::Node& node);

  // The node's element path ("BODY[1]/DIV[2]/P[1]"), counted as in the page without
  // highlights; empty when no path leads to it.
  static std::string elementPath(const platform::html::Node& node);

  // Moves `box` to the mouse position of `event` in `document`, scroll offsets included.
  static void positionDragBox(const platform::html::Event& event, platform::html::Element& box,
                              const platform::html::Document& document);
  static void setVisibility(platform::html::Element& box, bool visible);

  // Connects `element`'s events to the capture: the cookie, 0 when that failed.
  std::uint32_t attachElementEvents(platform::html::Node& element);
  static void detachElementEvents(platform::html::Node& element, std::uint32_t cookie);

  // The field menu for the visited page's context menu, as IDocHostUIHandler::ShowContextMenu:
  // outside capture mode the page's default handler answers; S_FALSE when no menu can be shown
  // (the browser then shows its own).
  platform::com::HRESULT ShowContextMenu(std::uint32_t kind, const platform::browser::Point& at,
                                         platform::com::IUnknown* commandTarget,
                                         platform::html::Element* source);
  // The field menu's command: drops into its field; 0 (dismissed) or another value only ends
  // the drag.
  void onFieldMenu(std::uint32_t command);

  // One event of capture mode, as the bar's Invoke receives it: `id` from CaptureEventId and the
  // event object; null takes the current event of the captured page (a highlight's handler is
  // called without one). True when the call's result is true (the event was handled).
  bool onEvent(platform::com::DispId id, platform::html::Event* event);

 private:
  struct Attached {
    platform::html::Node* node;
    std::uint32_t cookie;
  };

  platform::html::Document* page() const;
  platform::html::Document* barPage() const;
  platform::html::Element* barDragBox() const;
  void walk(platform::html::Element& body);
  void restore();
  void fillDragBoxes();
  void clearDragBox(platform::html::Element& box);
  void dropInto(platform::html::Element& field, std::string_view fieldId, const std::string& text);
  std::string pieceOf(const platform::html::Node& node) const;
  std::string imageAddress(const platform::html::Element& image) const;
  void cancel(platform::html::Event& event);
  void hover(const platform::html::Event& event, bool over);

  PageCaptureHost& host_;
  // One sink for every element and document, one onmousedown handler for every highlight.
  std::shared_ptr<platform::html::EventHandler> sink_;
  std::shared_ptr<platform::html::EventHandler> mouseDownHandler_;
  bool capturing_ = false;
  bool dragging_ = false;
  bool boxOnPage_ = false;

  platform::com::ComPtr<platform::browser::IHtmlDocument> visited_;
  platform::com::ComPtr<platform::browser::IHtmlDocument> bar_;
  std::string pageAddress_;  // what the page's relative addresses are read against
  std::uint32_t visitedCookie_ = 0;
  std::uint32_t barCookie_ = 0;

  std::vector<platform::html::Element*> wrappers_;  // in insertion order
  std::vector<Attached> elements_;
  platform::html::Element* pageDragBox_ = nullptr;
  std::vector<platform::html::Node*> selection_;  // in selection order

  // Parsed once per capture and cloned for each use.
  std::unique_ptr<platform::html::Element> highlight_;
  std::vector<std::unique_ptr<platform::html::Node>> hint_;
};

}  // namespace vdrabar
