#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "Ui/controls/CVdraEdit.h"
#include "Ui/controls/CVdraSearchBox.h"
#include "platform/ui/Button.h"

namespace {

using namespace platform::ui;
using testing_support::RecordingParent;

std::vector<std::string> entries(const ComboBox& box) {
  std::vector<std::string> out;
  for (int i = 0; i < box.count(); ++i) out.push_back(box.itemText(i));
  return out;
}

struct SearchBoxFixture : testing::Test {
  RecordingParent parent;
  CVdraSearchBox box;
  Button searchButton;
  QLineEdit* edit = nullptr;
  QWidget* focus = nullptr;  // the combo box: it has the focus and hands keys to its edit

  void SetUp() override {
    ASSERT_TRUE(parent.create(nullptr, 0, {0, 0, 400, 200}));
    ASSERT_TRUE(box.create(&parent, 103, {20, 65, 205, 90}));
    ASSERT_TRUE(searchButton.create(&parent, 104, {220, 65, 294, 87}, "Search"));
    edit = qobject_cast<QComboBox*>(box.widget())->lineEdit();
    focus = box.widget();
    testing_support::showAndFocus(parent, focus);
  }
  void add(std::initializer_list<const char*> texts) {
    for (const char* t : texts) ASSERT_GE(box.AddHistory(t), 0);
  }
  void type(const char* keys) { QTest::keyClicks(focus, keys); }
  void press(Qt::Key key) { QTest::keyClick(focus, key); }
  std::string selected() const { return edit->selectedText().toStdString(); }
};

using SearchBox = SearchBoxFixture;
using V = std::vector<std::string>;

TEST_F(SearchBox, HistoryStaysSortedBelowTheClearEntry) {
  struct Case {
    std::vector<const char*> added;
    V shown;
  } const cases[] = {
      {{}, V{}},
      {{"b"}, V{"Clear search history", "b"}},
      {{"b", "a", "c"}, V{"Clear search history", "a", "b", "c"}},
      {{"b", "a", "c", "b"}, V{"Clear search history", "a", "b", "b", "c"}},
      {{"apple", "B", "Zebra", "a"},
       V{"Clear search history", "B", "Zebra", "a", "apple"}},  // bytes: case counts
  };
  for (const auto& c : cases) {
    box.ClearHistory();
    for (const char* t : c.added) box.AddHistory(t);
    EXPECT_EQ(entries(box), c.shown);
    V history(c.shown.begin() + (c.shown.empty() ? 0 : 1), c.shown.end());
    EXPECT_EQ(box.history(), history);
  }
  box.ClearHistory();
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(box.text(), "");
}

TEST_F(SearchBox, TypingCompletesToTheFirstMatchingEntry) {
  add({"apple", "Apricot", "banana"});
  struct Case {
    const char* typed;
    const char* text;
    const char* selected;
  } const cases[] = {
      {"a", "apple", "pple"}, {"A", "Apricot", "pricot"}, {"ban", "banana", "ana"},
      {"x", "x", ""},         {"apples", "apples", ""},
  };
  for (const auto& c : cases) {
    edit->clear();
    type(c.typed);
    EXPECT_EQ(box.text(), c.text) << c.typed;
    EXPECT_EQ(selected(), c.selected) << c.typed;
  }
}

TEST_F(SearchBox, BackspaceStopsCompletionForItsChangeOnly) {
  add({"apple", "apricot"});
  type("a");
  ASSERT_EQ(box.text(), "apple");
  press(Qt::Key_Backspace);  // removes the selected "pple"
  EXPECT_EQ(box.text(), "a");
  type("p");
  EXPECT_EQ(box.text(), "apple");
  EXPECT_EQ(selected(), "ple");
  type("r");  // replaces the selection
  EXPECT_EQ(box.text(), "apricot");
}

TEST_F(SearchBox, UpAndDownNeverSelectTheClearEntry) {
  add({"a", "b", "c"});
  ASSERT_EQ(box.currentSelection(), -1);
  press(Qt::Key_Down);
  EXPECT_EQ(box.currentSelection(), 1);
  EXPECT_EQ(box.text(), "a");
  press(Qt::Key_Up);
  EXPECT_EQ(box.currentSelection(), 1);
  press(Qt::Key_Down);
  EXPECT_EQ(box.currentSelection(), 2);
  press(Qt::Key_Up);
  EXPECT_EQ(box.currentSelection(), 1);

  box.ClearHistory();
  box.AddHistory("only");
  box.setCurrentSelection(-1);
  press(Qt::Key_Up);
  EXPECT_EQ(box.currentSelection(), 1);
}

TEST_F(SearchBox, OwnerDeletionKeepsHistoryInStep) {
  add({"alpha", "beta", "gamma", "delta"});  // alpha beta delta gamma
  ASSERT_EQ(box.deleteString(box.findExact("beta")), 4);
  EXPECT_EQ(box.history(), (V{"alpha", "delta", "gamma"}));
  type("g");
  EXPECT_EQ(box.text(), "gamma");
  EXPECT_EQ(box.currentSelection(), 3);
  EXPECT_EQ(box.AddHistory("epsilon"), 3);
  EXPECT_EQ(entries(box), (V{"Clear search history", "alpha", "delta", "epsilon", "gamma"}));
}

TEST_F(SearchBox, DeletingTheLastEntryTakesTheClearEntryWithIt) {
  add({"one"});
  box.deleteString(1);
  EXPECT_EQ(box.count(), 0);
  add({"two"});
  EXPECT_EQ(entries(box), (V{"Clear search history", "two"}));
}

TEST_F(SearchBox, EnterActsAsAClickOfTheBoundButton) {
  press(Qt::Key_Return);
  EXPECT_TRUE(parent.commands.empty()) << "no command bound yet";
  EXPECT_FALSE(box.SetEnterCommand(nullptr, 104));
  EXPECT_FALSE(box.SetEnterCommand(&searchButton, 0));
  ASSERT_TRUE(box.SetEnterCommand(&searchButton, 104));
  press(Qt::Key_Return);
  ASSERT_EQ(parent.commands.size(), 1u);
  EXPECT_EQ(parent.commands[0], (RecordingParent::Command{104, notify::kClicked, &searchButton}));
}

struct EditFixture : testing::Test {
  RecordingParent parent;
  CVdraEdit edit{{"Books", "apple", "Bikes", "Bikes"}};
  QLineEdit* line = nullptr;
  void SetUp() override {
    ASSERT_TRUE(parent.create(nullptr, 0, {0, 0, 300, 100}));
    ASSERT_TRUE(edit.create(&parent, 1, {10, 10, 200, 30}));
    line = qobject_cast<QLineEdit*>(edit.widget());
    testing_support::showAndFocus(parent, line);
  }
};

using CompletingEdit = EditFixture;

TEST_F(CompletingEdit, CompletesFromItsSortedList) {
  QTest::keyClicks(line, "B");
  EXPECT_EQ(edit.text(), "Bikes");
  EXPECT_EQ(line->selectedText().toStdString(), "ikes");
  QTest::keyClicks(line, "o");
  EXPECT_EQ(edit.text(), "Books");
  QTest::keyClick(line, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "Bo");
  QTest::keyClicks(line, "x");
  EXPECT_EQ(edit.text(), "Box");
  EXPECT_EQ(line->selectedText().toStdString(), "");
  // Typing inside the text keeps the caret where it is.
  line->setText("apXle");
  line->setCursorPosition(2);
  QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClicks(line, "p");
  EXPECT_EQ(edit.text(), "apple");
  EXPECT_EQ(line->cursorPosition(), 3);
  EXPECT_FALSE(line->hasSelectedText());
}

TEST_F(CompletingEdit, ContainsIsExactAndCaseSensitive) {
  EXPECT_TRUE(edit.Contains("Bikes"));
  EXPECT_FALSE(edit.Contains("bikes"));
  EXPECT_FALSE(edit.Contains("Bike"));
}

}  // namespace
