// Enter in a dialog of the window layer, pressed on its window as the window system delivers it:
// which button goes down, and that no second one does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowSystemInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

namespace {

using namespace platform::ui;

// An edit for the default button, an edit with a button of its own ("Add"), a check box, OK,
// Cancel and one more button. Every click is noted and nothing ends the dialog, so each case
// sees all the buttons that went down.
class EnterDialog final : public Dialog {
 public:
  static constexpr int kAdd = 10;
  static constexpr int kOther = 11;

  Edit edit;
  Edit name;  // "Add" is its button
  CheckBox check;
  Button add;
  Button ok;
  Button cancel;
  Button other;
  std::vector<int> pressed;

 protected:
  bool onInitDialog() override {
    edit.create(this, 100, {10, 10, 150, 32});
    name.create(this, 101, {10, 40, 150, 62});
    name.setEnterButton(kAdd);
    add.create(this, kAdd, {160, 40, 230, 62}, "Add");
    check.create(this, 102, {10, 70, 150, 90}, "Remember");
    ok.create(this, result::kOk, {10, 150, 80, 175}, "OK");
    cancel.create(this, result::kCancel, {90, 150, 160, 175}, "Cancel");
    other.create(this, kOther, {170, 150, 240, 175}, "Other");
    return true;
  }
  bool onCommand(int id, int code, Window*) override {
    if (code == notify::kClicked) pressed.push_back(id);
    return true;
  }
};

enum class Focus { Edit, Name, Check, Ok, Cancel };
enum class Off { None, Ok, Add };

TEST(EnterKey, PressesTheFocusedButtonElseTheEditsOwnElseTheDefault) {
  struct Case {
    const char* name;
    Focus focus;
    Off disabled;
    int defaultButton;
    Qt::Key key;
    std::vector<int> pressed;
  };
  const Case cases[] = {
      {"in an edit: OK", Focus::Edit, Off::None, result::kOk, Qt::Key_Return, {result::kOk}},
      {"the keypad's Enter", Focus::Edit, Off::None, result::kOk, Qt::Key_Enter, {result::kOk}},
      {"on OK", Focus::Ok, Off::None, result::kOk, Qt::Key_Return, {result::kOk}},
      {"on Cancel: Cancel alone", Focus::Cancel, Off::None, result::kOk, Qt::Key_Return, {result::kCancel}},
      {"on a check box: OK", Focus::Check, Off::None, result::kOk, Qt::Key_Return, {result::kOk}},
      {"OK disabled: nothing", Focus::Edit, Off::Ok, result::kOk, Qt::Key_Return, {}},
      {"another default button",
       Focus::Edit,
       Off::None,
       EnterDialog::kOther,
       Qt::Key_Return,
       {EnterDialog::kOther}},
      {"in an edit with its own button",
       Focus::Name,
       Off::None,
       result::kOk,
       Qt::Key_Return,
       {EnterDialog::kAdd}},
      {"its own button disabled: nothing, not OK", Focus::Name, Off::Add, result::kOk, Qt::Key_Return, {}},
  };
  for (const Case& c : cases) {
    EnterDialog dialog;
    dialog.setDefaultButton(c.defaultButton);
    ASSERT_TRUE(dialog.prepare());
    if (c.disabled == Off::Ok) dialog.ok.setEnabled(false);
    if (c.disabled == Off::Add) dialog.add.setEnabled(false);
    Window* const focus[] = {&dialog.edit, &dialog.name, &dialog.check, &dialog.ok, &dialog.cancel};
    QWidget* focused = focus[static_cast<int>(c.focus)]->widget();
    testing_support::showAndFocus(dialog, focused);
    ASSERT_EQ(QApplication::focusWidget(), focused) << c.name;

    testing_support::pressKeyAsWindowSystem(focused, c.key,
                                            c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(dialog.pressed, c.pressed) << c.name;
    EXPECT_FALSE(dialog.ended()) << c.name;
  }
}

}  // namespace
