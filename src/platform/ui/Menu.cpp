#include "platform/ui/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <functional>

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// The state the target gives `id`, starting from the item's own text.
CommandState stateOf(CommandTarget& target, int id, const std::string& text) {
  CommandState state{text, true, false};
  if (!target.updateCommand(id, state)) state.enabled = false;
  return state;
}

void applyState(QAction& action, const CommandState& state) {
  action.setText(detail::toQString(state.text));
  action.setEnabled(state.enabled);
  action.setCheckable(state.checked);
  action.setChecked(state.checked);
}

// Fills `menu` with `items`; every command item is reported to `added`.
void fill(QMenu& menu, const std::vector<MenuItem>& items,
          const std::function<void(QAction*, const MenuItem&)>& added) {
  for (const MenuItem& item : items) {
    if (item.separator) {
      menu.addSeparator();
    } else if (item.id == 0) {
      QMenu* sub = menu.addMenu(detail::toQString(item.text));
      fill(*sub, item.items, added);
    } else {
      added(menu.addAction(detail::toQString(item.text)), item);
    }
  }
}

}  // namespace

MenuBar::MenuBar(Window& owner, const std::vector<MenuItem>& items, CommandTarget& target)
    : target_(target), bar_(new QMenuBar(owner.widget())) {
  const auto added = [this](QAction* action, const MenuItem& item) {
    items_[item.id] = Item{action, item.text};
    const int id = item.id;
    QObject::connect(action, &QAction::triggered, bar_, [this, id] { target_.runCommand(id); });
  };
  for (const MenuItem& item : items) {
    if (item.id != 0 || item.separator) continue;  // the bar itself holds sub-menus only
    QMenu* menu = bar_->addMenu(detail::toQString(item.text));
    fill(*menu, item.items, added);
    QObject::connect(menu, &QMenu::aboutToShow, bar_, [this] { refresh(); });
  }
  bar_->adjustSize();
  bar_->setGeometry(0, 0, owner.clientRect().width(), bar_->sizeHint().height());
  bar_->show();
}

MenuBar::~MenuBar() = default;  // the bar goes with its owner's widget

int MenuBar::height() const { return bar_->sizeHint().height(); }

void MenuBar::setWidth(int width) { bar_->setGeometry(0, 0, width, height()); }

void MenuBar::refresh() {
  for (auto& [id, item] : items_) applyState(*item.action, stateOf(target_, id, item.text));
}

std::optional<CommandState> MenuBar::itemState(int id) const {
  const auto it = items_.find(id);
  if (it == items_.end()) return std::nullopt;
  const QAction& action = *it->second.action;
  return CommandState{detail::fromQString(action.text()), action.isEnabled(), action.isChecked()};
}

bool MenuBar::choose(int id) {
  const auto it = items_.find(id);
  if (it == items_.end()) return false;
  applyState(*it->second.action, stateOf(target_, id, it->second.text));
  if (!it->second.action->isEnabled()) return false;
  return target_.runCommand(id);
}

std::vector<std::string> MenuBar::captions() const {
  std::vector<std::string> captions;
  for (QAction* action : bar_->actions()) captions.push_back(detail::fromQString(action->text()));
  return captions;
}

int trackPopupMenu(const std::vector<MenuItem>& items, Point screenPosition, CommandTarget& target) {
  QMenu menu;
  std::map<QAction*, int> ids;
  fill(menu, items, [&](QAction* action, const MenuItem& item) {
    ids[action] = item.id;
    applyState(*action, stateOf(target, item.id, item.text));
  });
  QAction* chosen = menu.exec(QPoint(screenPosition.x, screenPosition.y));
  if (chosen == nullptr) return 0;
  const int id = ids.count(chosen) != 0 ? ids[chosen] : 0;
  if (id != 0) target.runCommand(id);
  return id;
}

}  // namespace platform::ui
