#include "Ui/resultlist/CVdraListCtrl.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "Ui/dialogs/CAddTagDlg.h"
#include "Ui/dialogs/CRecordDetailsDlg.h"
#include "Ui/controls/UiColors.h"
#include "Ui/resultlist/VdraListColumns.h"
#include "Ui/resultlist/VdraListGeometry.h"
#include "Ui/resultlist/VdraListLayout.h"
#include "Ui/resultlist/VdraListPainter.h"
#include "Ui/resultlist/detail/VdraListScroll.h"
#include "Ui/resultlist/VdraListSelection.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraWebAddress.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/core/Trace.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/HeaderControl.h"
#include "platform/ui/ModalHost.h"
#include "platform/ui/PainterContext.h"
#include "platform/ui/ScrollBar.h"

using namespace platform::ui;

namespace {

constexpr unsigned kHoverTimer = 1;
constexpr unsigned kHoverDelayMs = 100;
constexpr Color kScrollBarColor = Color::rgb(221, 212, 203);
constexpr Color kHeaderBackground = Color::rgb(242, 238, 235);
constexpr Color kHeaderText = Color::rgb(51, 51, 51);

}  // namespace

// Everything the list keeps; the window's handlers forward to it.
class CVdraListCtrl::Impl {
 public:
  explicit Impl(CVdraListCtrl& owner) : owner_(owner) {}

  CVdraListCtrl& owner_;
  VdraQuery* query = nullptr;
  VdraListGeometry geometry;
  std::vector<VdraRowLayout> layouts;
  VdraListSelection selection;
  std::uint32_t directionBits = VdraListColumns::initialDirectionBits();
  int scrollPos = 0;
  int loadedHeight = 0;
  int virtualHeight = 0;
  int hoverRow = -1;
  Rect hoverRect;  // content coordinates
  VdraPopupLayout popup;
  Point hoverPoint;
  FontSpec bold;
  VdraListPainter painter;
  QImage surface;
  QImage popupCanvas;
  Bitmap popupBitmap;
  HeaderControl header;
  ScrollBar scrollBar;
  DesktopOpener desktop = openWithDesktop;

  int rowCount() const { return static_cast<int>(layouts.size()); }
  bool rowsMode() const { return geometry.mode() == VdraListGeometry::kRows; }
  Point toContent(Point client) const { return {client.x, client.y + scrollPos - geometry.headerHeight()}; }
  Rect toClient(const Rect& content) const { return content.offset(0, geometry.headerHeight() - scrollPos); }
  int hitTest(Point client) const { return geometry.hitTest(client, scrollPos, rowCount()); }
  bool popupShown() const { return hoverRow >= 0 && hoverRow < rowCount(); }

  void saveState() {
    if (query == nullptr) return;
    if (!query->listState)
      query->listState = std::make_unique<VdraListState>(VdraListColumns::initialState());
    VdraListState& state = *query->listState;
    state.scrollPos = scrollPos;
    state.directionBits = directionBits;
    selection.saveTo(state);
  }

  // Lays out the query's result rows from `from` on.
  void rebuild(int from) {
    layouts.resize(std::min<std::size_t>(layouts.size(), static_cast<std::size_t>(std::max(0, from))));
    if (query != nullptr) {
      QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
      PainterContext dc(scratch, owner_.font());
      const VdraListMeasurer measurer(dc);
      const VdraListLayoutBuilder builder(measurer, geometry);
      const int count = std::min<int>(query->rowCount, static_cast<int>(query->resultRows.size()));
      for (int i = static_cast<int>(layouts.size()); i < count; ++i) {
        if (query->resultRows[i]) layouts.push_back(builder.row(i, *query->resultRows[i]));
      }
    }
    loadedHeight = geometry.heightOf(rowCount());
    virtualHeight = geometry.heightOf(query != nullptr ? query->totalRows : 0);
  }

  // Places and shows the scroll bar and the header for the current heights.
  void placeChildren(int page) {
    const Size client = owner_.clientRect().size();
    const int barWidth = geometry.scrollBarWidth();
    scrollBar.setRange(0, virtualHeight, page);
    scrollBar.setPosition(scrollPos);
    scrollBar.setGeometry({client.cx - barWidth, 0, client.cx, client.cy});
    const bool needed = virtualHeight > geometry.visibleHeight();
    scrollBar.setEnabled(needed);
    if (needed) {
      scrollBar.show();
    } else {
      scrollBar.hide();
    }
    header.setGeometry({0, 0, needed ? client.cx - barWidth : client.cx, VdraListGeometry::kHeaderHeight});
    const bool headerShown = rowsMode() && query != nullptr;
    header.setEnabled(query != nullptr);
    if (headerShown) {
      header.show();
    } else {
      header.hide();
    }
  }

  // A resize or a mode switch: the missing rows of a page at once (sent).
  void requestPage() {
    if (query == nullptr) return;
    if (auto request = VdraListScroll::pageRequest(geometry.pageRows(), *query)) {
      VdraListScroll::apply(*request, *query);
      if (Window* view = owner_.parent()) view->send(Vdra::WM_RESULT_MORE, query->tabId, request->count);
    }
  }

  void relayout() {
    geometry.setMode(geometry.mode(), query != nullptr);
    rebuild(0);
  }

  // Moves the content by `movement` pixels (positive: down the list).
  void moveBy(int movement) {
    if (movement == 0) return;
    scrollPos += movement;
    scrollBar.setPosition(scrollPos);
    const Size client = owner_.clientRect().size();
    const int right = scrollBar.isVisible() ? client.cx - geometry.scrollBarWidth() : client.cx;
    owner_.scrollContent(0, -movement, {0, geometry.headerHeight(), right, client.cy});
  }

  void scroll(int code, int position) {
    const VdraListScroll::Extent extent{scrollPos, geometry.visibleHeight(), loadedHeight, virtualHeight,
                                        geometry.lineHeight()};
    const VdraListScroll::Step step = VdraListScroll::plan(code, position, extent);
    moveBy(step.movement);
    if (query == nullptr) return;
    if (auto request =
            VdraListScroll::lookAheadRequest(step.lookAhead, scrollPos, loadedHeight, geometry, *query)) {
      VdraListScroll::apply(*request, *query);
      // Posted: the view fetches once this scroll has been painted.
      if (Window* view = owner_.parent()) view->post(Vdra::WM_RESULT_MORE, query->tabId, request->count);
    }
  }

  void reveal(int row) {
    if (rowsMode()) moveBy(VdraListScroll::revealRow(row, scrollPos, geometry) - scrollPos);
  }

  void hidePopup() {
    hoverRow = -1;
    owner_.invalidate();
  }

  void showPopup(int row) {
    VdraResultRow* result = resultRow(row);
    if (result == nullptr) return;
    const Size client = owner_.clientRect().size();
    if (rowsMode()) {
      const int visibleBottom = scrollPos + geometry.visibleHeight();
      const int top = std::min(geometry.rowHeight() * row + 2, visibleBottom - 250);
      hoverRect = {190, top, 190 + VdraListLayoutBuilder::kRowsPopup.cx,
                   top + VdraListLayoutBuilder::kRowsPopup.cy};
    } else {
      const int centreX = client.cx / 2;
      const int centreY = scrollPos + geometry.visibleHeight() / 2;
      hoverRect = {centreX - 125, centreY - 140, centreX + 125, centreY + 40};
    }
    if (popupCanvas.isNull()) {
      popupCanvas = QImage(VdraListLayoutBuilder::kPopupCanvas.cx, VdraListLayoutBuilder::kPopupCanvas.cy,
                           QImage::Format_ARGB32_Premultiplied);
    }
    popupBitmap = Bitmap();  // drop the shared copy before drawing into the canvas again
    if (!popupCanvas.isNull()) {
      PainterContext dc(popupCanvas, owner_.font());
      const VdraListMeasurer measurer(dc);
      popup = VdraListLayoutBuilder(measurer, geometry).popup(*result);
      painter.paintPopup(dc, popup, *result, rowsMode());
    }
    popupBitmap = Bitmap(popupCanvas);
    hoverRow = row;
    owner_.invalidate();
  }

  VdraResultRow* resultRow(int row) const {
    if (query == nullptr || row < 0 || row >= rowCount()) return nullptr;
    const int index = layouts[row].row;
    if (index < 0 || index >= static_cast<int>(query->resultRows.size())) return nullptr;
    return query->resultRows[index].get();
  }

  // The link under client point `at` of row `row`, relative to the popup when it is shown there.
  std::pair<VdraRowLink, int> linkAt(Point at, int row) const {
    const Point content = toContent(at);
    if (popupShown() && hoverRect.contains(content)) {
      return {popup.linkAt({content.x - hoverRect.left, content.y - hoverRect.top}), hoverRow};
    }
    if (row < 0) return {VdraRowLink::None, -1};
    return {layouts[row].linkAt(content), row};
  }

  // Runs the row action under `at`; false when no link was hit.
  bool rowAction(Point at, int row) {
    const auto [link, target] = linkAt(at, row);
    if (link == VdraRowLink::None) return false;
    if (popupShown() && hoverRect.contains(toContent(at))) hidePopup();
    switch (link) {
      case VdraRowLink::Details:
        showDetails(target);
        break;
      case VdraRowLink::Website:
        openPage(target);
        break;
      case VdraRowLink::AddTag:
        addTag(target);
        break;
      case VdraRowLink::None:
        break;
    }
    return true;
  }

  // Who a row is across a dialog's event loop, where answers may rebuild the rows or show
  // another query: the shown query's tab and the row's record id.
  struct RowIdentity {
    int tabId = -1;
    std::string recordId;
    int row = -1;
  };
  std::optional<RowIdentity> identify(int row) const {
    const VdraResultRow* result = resultRow(row);
    if (result == nullptr) return std::nullopt;
    return RowIdentity{query->tabId, result->recordId, row};
  }
  // The row `who` names now, or -1 when its query is no longer shown or the row is gone.
  int find(const RowIdentity& who) const {
    if (query == nullptr || query->tabId != who.tabId) return -1;
    const VdraResultRow* before = resultRow(who.row);
    if (before != nullptr && before->recordId == who.recordId) return who.row;
    for (int row = 0; row < rowCount(); ++row) {
      const VdraResultRow* result = resultRow(row);
      if (result != nullptr && result->recordId == who.recordId) return row;
    }
    return -1;
  }

  void showDetails(int row) {
    const auto who = identify(row);
    if (!who) return;
    CRecordDetailsDlg dialog(resultRow(row), &owner_);
    const int code = dialog.doModal();
    const int now = find(*who);
    if (now < 0) return;
    if (code == CRecordDetailsDlg::kWebsite) openPage(now);
    if (code == CRecordDetailsDlg::kAddTag) addTag(now);
  }

  void openPage(int row) {
    if (const VdraResultRow* result = resultRow(row)) openWebAddress(result->pageAddress, desktop);
  }

  void addTag(int row) {
    const auto who = identify(row);
    if (!who) return;
    CAddTagDlg dialog(resultRow(row)->tags, &owner_);
    if (dialog.doModal() != result::kOk || dialog.tag.empty()) return;
    int now = find(*who);
    if (now < 0) return;
    const VdraTagRequest request{resultRow(now)->itemName, dialog.tag};
    if (Window* view = owner_.parent()) {
      view->send(Vdra::WM_RESULT_ADD_TAG, reinterpret_cast<std::uintptr_t>(&request), 0);
    }
    // The view may have changed the list meanwhile; look the row up again.
    now = find(*who);
    if (now < 0) return;
    resultRow(now)->tags.push_back(dialog.tag);
    rebuild(now);  // the row's tags marker
    owner_.invalidate();
  }

  CommandTarget* commandTarget() const {
    for (Window* w = owner_.parent(); w != nullptr; w = w->parent()) {
      if (auto* target = dynamic_cast<CommandTarget*>(w)) return target;
    }
    return nullptr;
  }

  void updateCursor(Point at) {
    const bool onLink = linkAt(at, hitTest(at)).first != VdraRowLink::None;
    owner_.setCursor(onLink ? Cursor::Hand : Cursor::Arrow);
  }
};

CVdraListCtrl::CVdraListCtrl() : impl_(std::make_unique<Impl>(*this)) {}

CVdraListCtrl::~CVdraListCtrl() {
  // The children's widgets go with ours; their objects live in impl_.
  destroy();
}

bool CVdraListCtrl::Create(Window* parent, const Rect& rect, int id) {
  if (!create(parent, id, rect)) return false;
  SetFont(font(), false);
  return true;
}

void CVdraListCtrl::onAttached() {
  setPaintsItself(true);
  // The whole client area is painted from the off-screen surface: no separate erasing.
  widget()->setAttribute(Qt::WA_OpaquePaintEvent, true);
  widget()->setFocusPolicy(Qt::ClickFocus);
  Impl& d = *impl_;
  d.geometry.setScrollBarWidth(ScrollBar::standardWidth());
  d.geometry.setClientSize(clientRect().size());
  d.header.create(this, kHeaderId, {0, 0, clientRect().width(), VdraListGeometry::kHeaderHeight});
  std::vector<HeaderControl::Section> sections;
  for (const auto& column : VdraListColumns::kColumns) sections.push_back({column.caption, column.width});
  d.header.setSections(std::move(sections));
  d.header.setColors(kHeaderBackground, kHeaderText);
  d.header.hide();
  d.scrollBar.create(this, kScrollBarId, {0, 0, 0, 0});
  d.scrollBar.hide();
}

void CVdraListCtrl::SetFont(const FontSpec& font, bool redraw) {
  Impl& d = *impl_;
  setFont(font);
  const TextMetrics metrics = measureFont(font);
  d.geometry.setFontMetrics(metrics.height + metrics.externalLeading, metrics.averageCharWidth);
  d.bold = font;
  d.bold.weight = weight::kBold;
  d.header.setFont(d.bold);
  d.painter.setFonts(font, d.bold);
  d.geometry.setClientSize(clientRect().size());
  d.rebuild(0);
  if (redraw) invalidate();
}

void CVdraListCtrl::ShowQuery(VdraQuery* query, bool reset) {
  assert(query != nullptr);
  if (query == nullptr) return;
  Impl& d = *impl_;
  d.geometry.setMode(d.geometry.mode(), true);
  int from = d.rowCount();
  if (reset || d.query != query) {
    // The state of the query shown so far, this one included: a reset after a delete must not
    // bring back the selection saved at the last tab switch.
    d.saveState();
    if (!query->listState)
      query->listState = std::make_unique<VdraListState>(VdraListColumns::initialState());
    d.query = query;
    d.scrollPos = query->listState->scrollPos;
    d.directionBits = query->listState->directionBits;
    d.selection.loadFrom(*query->listState);
    d.hoverRow = -1;
    from = 0;
  }
  d.rebuild(from);
  d.placeChildren(std::min(d.loadedHeight, d.geometry.visibleHeight()));
  invalidate();
}

void CVdraListCtrl::ClearList(bool forget) {
  Impl& d = *impl_;
  if (!forget) d.saveState();
  if (forget) d.query = nullptr;
  d.scrollPos = 0;
  d.selection.clear();
  d.hoverRow = -1;
  killTimer(kHoverTimer);
  d.geometry.setMode(d.geometry.mode(), d.query != nullptr);
  d.layouts.clear();
  d.loadedHeight = 0;
  d.virtualHeight = d.geometry.heightOf(d.query != nullptr ? d.query->totalRows : 0);
  d.scrollBar.setRange(0, 0, 0);
  d.scrollBar.setPosition(0);
  d.scrollBar.hide();
  if (forget) {
    d.header.setEnabled(false);
    d.header.hide();
  }
  invalidate();
}

std::vector<int> CVdraListCtrl::GetSelection(bool sorted) const {
  return impl_->selection.indices(sorted, impl_->rowCount());
}

void CVdraListCtrl::ClearSelection() { impl_->selection.clear(); }

void CVdraListCtrl::SetDisplayMode(unsigned char mode) {
  Impl& d = *impl_;
  d.geometry.setMode(mode == kRowsMode ? kRowsMode : kTilesMode, d.query != nullptr);
  d.scrollPos = 0;
  d.hoverRow = -1;
  d.rebuild(0);
  d.placeChildren(d.geometry.visibleHeight());
  invalidate();
  d.requestPage();
}

unsigned char CVdraListCtrl::displayMode() const { return impl_->geometry.mode(); }

int CVdraListCtrl::RemainingRows(VdraQuery& query) {
  const int room = std::max(0, query.totalRows - query.rowCount);
  query.wanted = std::clamp(query.wanted - query.rows, 0, room);
  query.offSet = query.rowCount;
  return query.wanted;
}

int CVdraListCtrl::pageRows() const { return impl_->geometry.pageRows(); }
VdraQuery* CVdraListCtrl::query() const { return impl_->query; }
int CVdraListCtrl::scrollPos() const { return impl_->scrollPos; }
int CVdraListCtrl::hoverRow() const { return impl_->popupShown() ? impl_->hoverRow : -1; }
Rect CVdraListCtrl::hoverRect() const { return impl_->toClient(impl_->hoverRect); }
const VdraPopupLayout& CVdraListCtrl::popupLayout() const { return impl_->popup; }
const VdraListGeometry& CVdraListCtrl::geometry() const { return impl_->geometry; }
const VdraRowLayout* CVdraListCtrl::rowLayout(int row) const {
  return row >= 0 && row < impl_->rowCount() ? &impl_->layouts[row] : nullptr;
}
void CVdraListCtrl::SetDesktopOpener(DesktopOpener opener) {
  impl_->desktop = opener ? std::move(opener) : DesktopOpener(openWithDesktop);
}

std::vector<MenuItem> CVdraListCtrl::contextMenu() {
  return {MenuItem::command(kDeleteCommand, "delete"), MenuItem::command(kEditCommand, "edit"),
          MenuItem::command(kRemoveCommand, "&remove")};
}

void CVdraListCtrl::onSize(Size size) {
  platform::tracef("in CVdraListCtrl::OnSize cx=%d cy=%d\n", size.cx, size.cy);
  Impl& d = *impl_;
  if (!d.surface.isNull() && d.surface.size() != QSize(size.cx, size.cy)) d.surface = QImage();
  d.geometry.setClientSize(size);
  d.relayout();
  if (d.loadedHeight - d.scrollPos < d.geometry.visibleHeight()) {
    d.scrollPos = std::max(0, d.loadedHeight - d.geometry.visibleHeight());
  }
  d.placeChildren(d.geometry.visibleHeight());
  invalidate();
  d.requestPage();
}

void CVdraListCtrl::onPaint(DrawContext& dc) {
  Impl& d = *impl_;
  const Rect client = clientRect();
  const Rect update = updateRect();
  VdraListScene scene;
  scene.query = d.query;
  scene.geometry = &d.geometry;
  scene.layouts = &d.layouts;
  scene.selection = &d.selection;
  scene.scrollPos = d.scrollPos;
  scene.hoverRow = d.hoverRow;
  scene.hoverRect = d.hoverRect;
  scene.popupCanvas = d.popupBitmap.isNull() ? nullptr : &d.popupBitmap;
  if (d.surface.isNull() && !client.isEmpty()) {
    d.surface = QImage(client.width(), client.height(), QImage::Format_ARGB32_Premultiplied);
  }
  if (d.surface.isNull()) {
    dc.save();
    dc.clipTo(update);
    d.painter.paint(dc, update, scene);
    dc.restore();
    return;
  }
  {
    PainterContext surface(d.surface, font());
    surface.clipTo(update);
    d.painter.paint(surface, update, scene);
  }
  dc.save();
  dc.clipTo(update);
  dc.drawBitmap(Bitmap(d.surface), client);
  dc.restore();
}

void CVdraListCtrl::onTimer(unsigned id) {
  if (id != kHoverTimer) return;
  killTimer(kHoverTimer);
  platform::trace("CVdraListCtrl::OnMouseHover\n");
  const int row = impl_->hitTest(impl_->hoverPoint);
  if (row >= 0) impl_->showPopup(row);
}

void CVdraListCtrl::onVScroll(int code, int position, Window* source) {
  if (source == &impl_->scrollBar) impl_->scroll(code, position);
}

bool CVdraListCtrl::onCommand(int, int code, Window* source) {
  Impl& d = *impl_;
  if (source != &d.header) return false;
  if (code != HeaderControl::kItemClick && code != HeaderControl::kItemDoubleClick) return false;
  const int column = d.header.clickedSection();
  if (column < 0 || column >= VdraListColumns::kCount) return true;
  if (VdraListColumns::kColumns[column].bit == VdraListColumns::kUnsortableBit || d.query == nullptr)
    return true;
  d.directionBits ^= 1u << column;
  if (Window* view = parent()) {
    view->send(Vdra::WM_RESULT_SORT, reinterpret_cast<std::uintptr_t>(d.query), column);
  }
  return true;
}

std::optional<ControlColors> CVdraListCtrl::controlColors(const Window& child) {
  if (child.kind() == ControlKind::ScrollBar) return ControlColors{Vdra::colors::kListText, kScrollBarColor};
  return std::nullopt;
}

void CVdraListCtrl::onMouseMove(Point at) {
  Impl& d = *impl_;
  d.updateCursor(at);
  const Point content = d.toContent(at);
  if (d.popupShown() && d.hoverRect.contains(content)) return;
  const int row = d.hitTest(at);
  if (row >= 0 && d.layouts[row].hover.contains(content)) {
    if (row == d.hoverRow) return;
    if (d.hoverRow >= 0) d.hidePopup();
    d.hoverPoint = at;
    setTimer(kHoverTimer, kHoverDelayMs);
    trackMouseLeave();
    return;
  }
  killTimer(kHoverTimer);
  if (d.hoverRow >= 0) d.hidePopup();
}

void CVdraListCtrl::onMouseLeave() {
  killTimer(kHoverTimer);
  if (impl_->hoverRow >= 0) impl_->hidePopup();
}

bool CVdraListCtrl::onLeftButtonDown(Point at) {
  Impl& d = *impl_;
  if (!hasFocus()) setFocus();
  const int row = d.hitTest(at);
  if (row < 0) {
    if (d.rowAction(at, row)) return true;
    d.selection.clear();
    invalidate();
    return true;
  }
  if (d.rowAction(at, row)) {
    invalidate();
    return true;
  }
  const unsigned held = eventModifiers();
  d.selection.click(row, (held & modifier::kShift) != 0, (held & modifier::kControl) != 0);
  d.reveal(row);
  invalidate();
  return true;
}

bool CVdraListCtrl::onLeftButtonDoubleClick(Point at) {
  const int row = impl_->hitTest(at);
  if (row < 0 && !(impl_->popupShown() && impl_->hoverRect.contains(impl_->toContent(at)))) return false;
  impl_->rowAction(at, row);
  invalidate();
  return true;
}

bool CVdraListCtrl::onKeyDown(Key key) {
  Impl& d = *impl_;
  if (key != Key::Up && key != Key::Down) return false;
  const bool shift = (eventModifiers() & modifier::kShift) != 0;
  const int row = d.selection.arrow(key == Key::Up ? -1 : 1, shift, d.rowCount());
  if (row < 0) return false;
  d.reveal(row);
  invalidate();
  return true;
}

bool CVdraListCtrl::onMouseWheel(int delta, Point) {
  if (impl_->scrollBar.isVisible()) impl_->scroll(delta > 0 ? scroll::kLineUp : scroll::kLineDown, 0);
  return true;
}

bool CVdraListCtrl::onContextMenu(Point screen) {
  Impl& d = *impl_;
  const int row = d.hitTest(fromScreen(screen));
  if (row < 0) return false;
  if (!d.selection.contains(row)) {
    d.selection.selectOnly(row);
    updateNow();
  }
  if (CommandTarget* target = d.commandTarget()) trackPopupMenu(contextMenu(), screen, *target);
  return true;
}
