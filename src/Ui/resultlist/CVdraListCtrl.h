#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

class VdraListGeometry;
struct VdraPopupLayout;
struct VdraQuery;
struct VdraRowLayout;

// The main view's result list: one owner-drawn window shared by all result tabs, showing the
// rows of one query at a time as tiles (the initial mode) or as rows under a column header. It
// scrolls itself, asks the view for further rows, keeps a multiple selection, shows a details
// popup while the mouse rests on a record, opens a record's page, details and tag dialog, offers
// the record commands in a context menu and asks the view to re-sort on a header click. Scroll
// position, sort directions and selection travel with each query (VdraListState), so switching
// tabs restores them.
//
// Messages to the parent (the main view):
//   WM_RESULT_SORT     sent;   wParam the shown VdraQuery*, lParam the column index.
//   WM_RESULT_ADD_TAG  sent;   wParam a const VdraTagRequest* (the row's name, the new tag).
//   WM_RESULT_MORE     wParam the shown query's tabId, lParam the number of rows wanted; posted
//                      from scrolling (it arrives after the scroll was painted), sent from a
//                      resize or a mode switch. The view drops it when no open tab has that id.
// The context menu's commands go to the main window's command route.
//
// Owned by the main view; the query is the document's and must outlive its showing (ClearList
// with forget before it goes). GUI thread only.
class CVdraListCtrl final : public platform::ui::Window {
 public:
  static constexpr int kControlId = 101;
  static constexpr int kHeaderId = 101;
  static constexpr int kScrollBarId = 102;
  static constexpr int kContextMenuId = 152;
  // The record commands of the context menu, routed to the main window.
  enum Command { kDeleteCommand = 32786, kEditCommand = 32787, kRemoveCommand = 32788 };
  enum DisplayMode : unsigned char { kTilesMode = 0, kRowsMode = 1 };

  // The row's name and the tag the user added (WM_RESULT_ADD_TAG).
  using VdraTagRequest = std::pair<std::string, std::string>;
  // Hands a checked web address to the desktop; true when it was opened.
  using DesktopOpener = std::function<bool(const std::string& address)>;

  CVdraListCtrl();
  ~CVdraListCtrl() override;

  // Creates the list as a child of `parent`: tiles mode, no query, header and scroll bar hidden.
  bool Create(platform::ui::Window* parent, const platform::ui::Rect& rect, int id = kControlId);

  // Takes the font, measures `lineHeight` and `charWidth` in it, sets `rowHeight` and `rowPad`,
  // makes the bold version for the header and the popup.
  void SetFont(const platform::ui::FontSpec& font, bool redraw = true);

  // Shows `query` (must not be null). With `reset` the list starts from its first row and
  // restores its list state (creating one the first time); the state of the query shown so far,
  // including this very query when it is shown again, is saved first. Without `reset` the rows
  // that arrived since are appended.
  void ShowQuery(VdraQuery* query, bool reset);

  // Saves the list state into the shown query (unless `forget`), forgets the query when
  // `forget`, empties rows and selection, scrolls to the top and hides the scroll bar.
  void ClearList(bool forget);

  // The selected row indices: the listed ones, then the range from its lower to its upper end;
  // ascending when `sorted`. Never an index at or past the loaded row count.
  std::vector<int> GetSelection(bool sorted) const;
  void ClearSelection();

  // Switches between tiles (0) and rows (1); scrolls to the top and may send WM_RESULT_MORE.
  void SetDisplayMode(unsigned char mode);
  unsigned char displayMode() const;

  // The rows still to fetch after an answer: `wanted` - `rows`, kept within 0 and `totalRows` -
  // `rowCount`, stored as the new `wanted`; `offSet` = `rowCount`. Returns the new `wanted`.
  static int RemainingRows(VdraQuery& query);

  // The rows the list wants loaded for about two pages in the current mode and size.
  int pageRows() const;

  VdraQuery* query() const;
  int scrollPos() const;
  // The row whose details popup is shown, -1 when none; where it is shown (client coordinates)
  // and the layout of its content (relative to the popup).
  int hoverRow() const;
  platform::ui::Rect hoverRect() const;
  const VdraPopupLayout& popupLayout() const;
  // The measures in use, and where loaded row `row` is laid out (null past the loaded rows).
  const VdraListGeometry& geometry() const;
  const VdraRowLayout* rowLayout(int row) const;

  // How page addresses reach the desktop (tests record them). Only http and https addresses are
  // ever handed over.
  void SetDesktopOpener(DesktopOpener opener);

  // The context menu (resource 152): "delete", "edit", "&remove".
  static std::vector<platform::ui::MenuItem> contextMenu();

  class Impl;

 protected:
  void onAttached() override;
  void onPaint(platform::ui::DrawContext& dc) override;
  void onSize(platform::ui::Size size) override;
  void onTimer(unsigned id) override;
  void onVScroll(int code, int position, platform::ui::Window* source) override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;
  std::optional<platform::ui::ControlColors> controlColors(const platform::ui::Window& child) override;
  void onMouseMove(platform::ui::Point at) override;
  void onMouseLeave() override;
  bool onLeftButtonDown(platform::ui::Point at) override;
  bool onLeftButtonDoubleClick(platform::ui::Point at) override;
  bool onKeyDown(platform::ui::Key key) override;
  bool onMouseWheel(int delta, platform::ui::Point at) override;
  bool onContextMenu(platform::ui::Point screen) override;

 private:
  std::unique_ptr<Impl> impl_;
};
