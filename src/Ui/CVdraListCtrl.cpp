#include "Ui/CVdraListCtrl.h"

#include <algorithm>

#include "Ui/VdraQuery.h"

class CVdraListCtrl::Impl {
 public:
  VdraQuery* query = nullptr;
  unsigned char displayMode = kTilesMode;
  int scrollPos = 0;
  int hoverRow = -1;
};

CVdraListCtrl::CVdraListCtrl() : impl_(std::make_unique<Impl>()) {}
CVdraListCtrl::~CVdraListCtrl() = default;

bool CVdraListCtrl::Create(platform::ui::Window* parent, const platform::ui::Rect& rect, int id) {
  return create(parent, id, rect);
}

void CVdraListCtrl::SetFont(const platform::ui::FontSpec& font, bool) { setFont(font); }
void CVdraListCtrl::ShowQuery(VdraQuery* query, bool) { impl_->query = query; }
void CVdraListCtrl::ClearList(bool forget) {
  if (forget) impl_->query = nullptr;
}
std::vector<int> CVdraListCtrl::GetSelection(bool) const { return {}; }
void CVdraListCtrl::ClearSelection() {}
void CVdraListCtrl::SetDisplayMode(unsigned char mode) { impl_->displayMode = mode; }
unsigned char CVdraListCtrl::displayMode() const { return impl_->displayMode; }

int CVdraListCtrl::RemainingRows(VdraQuery& query) {
  const int room = std::max(0, query.totalRows - query.rowCount);
  query.wanted = std::clamp(query.wanted - query.rows, 0, room);
  query.offSet = query.rowCount;
  return query.wanted;
}

int CVdraListCtrl::pageRows() const { return 0; }
VdraQuery* CVdraListCtrl::query() const { return impl_->query; }
int CVdraListCtrl::scrollPos() const { return impl_->scrollPos; }
int CVdraListCtrl::hoverRow() const { return impl_->hoverRow; }
void CVdraListCtrl::SetCommandOwner(platform::ui::CommandTarget*) {}
void CVdraListCtrl::SetDesktopOpener(DesktopOpener) {}

std::vector<platform::ui::MenuItem> CVdraListCtrl::contextMenu() {
  using platform::ui::MenuItem;
  return {MenuItem::command(kDeleteCommand, "delete"), MenuItem::command(kEditCommand, "edit"),
          MenuItem::command(kRemoveCommand, "&remove")};
}

void CVdraListCtrl::onAttached() {}
void CVdraListCtrl::onPaint(platform::ui::DrawContext&) {}
void CVdraListCtrl::onSize(platform::ui::Size) {}
void CVdraListCtrl::onTimer(unsigned) {}
void CVdraListCtrl::onVScroll(int, int, platform::ui::Window*) {}
bool CVdraListCtrl::onCommand(int, int, platform::ui::Window*) { return false; }
std::optional<platform::ui::ControlColors> CVdraListCtrl::controlColors(const platform::ui::Window&) {
  return std::nullopt;
}
void CVdraListCtrl::onMouseMove(platform::ui::Point) {}
void CVdraListCtrl::onMouseLeave() {}
bool CVdraListCtrl::onLeftButtonDown(platform::ui::Point) { return false; }
bool CVdraListCtrl::onLeftButtonDoubleClick(platform::ui::Point) { return false; }
bool CVdraListCtrl::onKeyDown(platform::ui::Key) { return false; }
bool CVdraListCtrl::onMouseWheel(int, platform::ui::Point) { return false; }
