#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/Geometry.h"

class QMenu;
class QMenuBar;
class QAction;

// Menu bars and pop-up menus whose items are commands by number. Before a menu shows, every item
// asks its command target for its text, enabled and checked state; an item that no handler on the
// target's route knows is shown disabled. Choosing an item hands its number to the target. GUI
// thread only.
namespace platform::ui {

class Window;

struct MenuItem {
  int id = 0;                   // the command; 0 for a separator or a sub-menu
  std::string text;             // "&" marks the mnemonic
  std::vector<MenuItem> items;  // a sub-menu's items
  bool separator = false;

  static MenuItem command(int id, std::string text) { return {id, std::move(text), {}, false}; }
  static MenuItem popup(std::string text, std::vector<MenuItem> items) {
    return {0, std::move(text), std::move(items), false};
  }
  static MenuItem line() { return {0, {}, {}, true}; }
};

// What an update handler sets for one item; it starts with the item's own text, enabled.
struct CommandState {
  std::string text;
  bool enabled = true;
  bool checked = false;
};

// Where the commands of menus go: the owner routes each one along its handlers (a view, the
// frame, the application) and answers for the first one that knows it.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // False when no handler on the route updates `id` (the item is then disabled).
  virtual bool updateCommand(int id, CommandState& state) = 0;
  // False when no handler on the route takes `id`.
  virtual bool runCommand(int id) = 0;
};

// A menu bar along the top of a top-level window's client area. The owner places its other
// children below height().
class MenuBar {
 public:
  MenuBar(Window& owner, const std::vector<MenuItem>& items, CommandTarget& target);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  int height() const;
  // Spreads the bar over the owner's width (the owner calls it when it is resized).
  void setWidth(int width);
  // Asks the target for the state of every item now (done anyway before each menu shows).
  void refresh();
  // The item's state as it was last shown or refreshed; none for an unknown command.
  std::optional<CommandState> itemState(int id) const;
  // Chooses the item as the user would: the command runs only when the item is enabled after a
  // refresh. False when it did not run.
  bool choose(int id);
  // The sub-menus' captions, left to right.
  std::vector<std::string> captions() const;

 private:
  struct Item {
    QAction* action;
    std::string text;  // as given, before any update handler
  };
  CommandTarget& target_;
  QMenuBar* bar_;  // owned by the owner's widget
  std::map<int, Item> items_;
};

// Shows `items` as a pop-up menu at `screenPosition` (updated as a menu bar's are) and waits until
// the user chooses or dismisses it; the chosen command has been run when it returns. The chosen
// command, or 0.
int trackPopupMenu(const std::vector<MenuItem>& items, Point screenPosition, CommandTarget& target);

}  // namespace platform::ui
