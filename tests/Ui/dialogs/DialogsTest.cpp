// The advanced search, record details, refine search, add tag and edit record dialogs, run
// through the scripted modal host on the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingDrawContext.h"
#include "ScriptedModalHost.h"
#include "../UiTestSupport.h"
#include "Ui/dialogs/CAddTagDlg.h"
#include "Ui/dialogs/CAdvancedDialog.h"
#include "Ui/dialogs/CRecordDetailsDlg.h"
#include "Ui/dialogs/VdraAllKeywordsDlg.h"
#include "Ui/dialogs/VdraEditRecord.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraWebAddress.h"
#include "platform/ui/ListBox.h"

namespace {

using namespace platform::ui;
using testing_support::findControl;
using testing_support::ScriptedModalHost;
using testing_support::sendMouse;
using V = std::vector<std::string>;

template <typename T>
T& control(Dialog& dialog, int id) {
  auto* found = dynamic_cast<T*>(findControl(dialog, id));
  if (found == nullptr) throw std::runtime_error("no control " + std::to_string(id));
  return *found;
}

// Types into a control as the user does (the combo box hands the keys to its edit).
void type(Window& target, const char* keys) { QTest::keyClicks(target.widget(), keys); }

void click(Window& target) {
  QTest::mouseClick(target.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
}

// Picks an entry of a drop-down list as the user does: the selection, then the notification.
void choose(Dialog& dialog, int id, int index) {
  auto& box = control<ComboBox>(dialog, id);
  box.setCurrentSelection(index);
  dialog.dispatchCommand(id, notify::kSelChange, &box);
}

// Runs an advanced search dialog with `script`; the dialog's modal result.
int runAdvanced(CAdvancedDialog& dialog, ScriptedModalHost& host,
                std::function<void(CAdvancedDialog&)> script) {
  host.dialogScript = [&](Dialog&) {
    script(dialog);
    return result::kCancel;
  };
  return dialog.doModal();
}

// Runs `dialog`, types `text` into its edit `editId` and presses Enter with the focus on its
// control `focusId`, all as a person does; the code the dialog ended with, 0 when it stayed.
int typeThenEnter(Dialog& dialog, int editId, const std::string& text, int focusId) {
  ScriptedModalHost host;
  host.dialogScript = [&](Dialog& d) {
    testing_support::typeInto(d, control<Window>(d, editId), text);
    testing_support::pressOn(d, control<Window>(d, focusId));
    return 0;
  };
  return dialog.doModal();
}

TEST(AdvancedDialog, EnterInTheWordBoxRunsSearch) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  const int code = runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    auto& words = control<Window>(d, CAdvancedDialog::kAllWords);
    EXPECT_FALSE(control<Window>(d, CAdvancedDialog::kSearchButton).isEnabled());
    testing_support::showAndFocus(d, words.widget());
    type(words, "red shoes");
    EXPECT_TRUE(control<Window>(d, CAdvancedDialog::kSearchButton).isEnabled());
    QTest::keyClick(words.widget(), Qt::Key_Return);
  });
  EXPECT_EQ(code, CAdvancedDialog::kSearch);
  EXPECT_EQ(dialog.keyword, "+red +shoes");
  EXPECT_TRUE(dialog.fromWebsite);
  EXPECT_TRUE(dialog.searchAll);
  EXPECT_EQ(dialog.userFilter, 0);
  EXPECT_TRUE(host.messages.empty());
}

// A name typed in the user box goes to the list with Enter, as "Add user" takes it; with the box
// empty ("Add user" off) Enter does nothing there, and from a word box it searches.
TEST(AdvancedDialog, EnterInTheUserBoxAddsTheUserInsteadOfSearching) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  const int code = runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    using testing_support::pressOn;
    choose(d, CAdvancedDialog::kUserFilter, 2);
    testing_support::typeInto(d, control<Window>(d, CAdvancedDialog::kAllWords), "shoes");
    auto& userName = control<Edit>(d, CAdvancedDialog::kUserName);
    testing_support::typeInto(d, userName, "bob");
    pressOn(d, userName);
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(control<ListBox>(d, CAdvancedDialog::kUserList).count(), 1);
    EXPECT_EQ(userName.text(), "");
    pressOn(d, userName);
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(control<ListBox>(d, CAdvancedDialog::kUserList).count(), 1);
    pressOn(d, control<Edit>(d, CAdvancedDialog::kExactPhrase));
  });
  EXPECT_EQ(code, CAdvancedDialog::kSearch);
  EXPECT_EQ(dialog.users, V{"bob"});
  EXPECT_EQ(dialog.keyword, "shoes");
}

TEST(AdvancedDialog, SearchIsEnabledWhileAnyWordBoxHasText) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    auto& search = control<Window>(d, CAdvancedDialog::kSearchButton);
    for (int id : {CAdvancedDialog::kExactPhrase, CAdvancedDialog::kAnyWords, CAdvancedDialog::kNoneWords}) {
      auto& edit = control<Edit>(d, id);
      type(edit, "x");
      EXPECT_TRUE(search.isEnabled()) << id;
      QTest::keyClick(edit.widget(), Qt::Key_Backspace);
      EXPECT_FALSE(search.isEnabled()) << id;
    }
  });
}

TEST(AdvancedDialog, CollectsTheResultsFromEveryBox) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  const int code = runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    type(control<Window>(d, CAdvancedDialog::kAllWords), "a b");
    type(control<Edit>(d, CAdvancedDialog::kExactPhrase), "x");
    type(control<Edit>(d, CAdvancedDialog::kNoneWords), "n");
    type(control<Edit>(d, CAdvancedDialog::kAnyWords), "c d");
    type(control<Edit>(d, CAdvancedDialog::kWebsite), "shop.example");
    choose(d, CAdvancedDialog::kWebsiteMode, 1);
    choose(d, CAdvancedDialog::kDateRange, 3);
    type(control<Edit>(d, CAdvancedDialog::kPriceFrom), "10");
    type(control<Edit>(d, CAdvancedDialog::kPriceTo), "abc");
    click(control<Window>(d, CAdvancedDialog::kWithImages));
    click(control<Window>(d, CAdvancedDialog::kSearchDescription));
    control<Button>(d, CAdvancedDialog::kSearchButton).click();
  });
  ASSERT_EQ(code, CAdvancedDialog::kSearch);
  EXPECT_EQ(dialog.keyword, "+a +b \"x\" -n c OR d");
  EXPECT_EQ(dialog.website, "shop.example");
  EXPECT_FALSE(dialog.fromWebsite);
  EXPECT_EQ(dialog.timeRange, "WEEK");
  EXPECT_EQ(dialog.category, "");
  EXPECT_EQ(dialog.priceFrom, "10");
  EXPECT_EQ(dialog.priceTo, "abc") << "prices pass unchecked";
  EXPECT_TRUE(dialog.withImages);
  EXPECT_FALSE(dialog.withCoupon);
  EXPECT_FALSE(dialog.searchAll);
  EXPECT_TRUE(dialog.searchDescription);
  EXPECT_FALSE(dialog.searchItem);
}

TEST(AdvancedDialog, RefusalKeepsTheDialogOpenAndSearchingAgainListsNoUserTwice) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  std::vector<V> usersSeen;
  const int code = runAdvanced(dialog, host, [&](CAdvancedDialog& d) {
    type(control<Window>(d, CAdvancedDialog::kAllWords), "*");
    auto& search = control<Button>(d, CAdvancedDialog::kSearchButton);
    auto& userName = control<Edit>(d, CAdvancedDialog::kUserName);
    auto& addUser = control<Button>(d, CAdvancedDialog::kAddUser);
    EXPECT_FALSE(userName.isEnabled());
    choose(d, CAdvancedDialog::kUserFilter, 3);  // not from user(s)
    EXPECT_TRUE(userName.isEnabled());
    type(userName, "bob");
    EXPECT_TRUE(addUser.isEnabled());
    addUser.click();
    EXPECT_EQ(userName.text(), "");
    EXPECT_FALSE(addUser.isEnabled());
    EXPECT_TRUE(control<ListBox>(d, CAdvancedDialog::kUserList).isEnabled());
    search.click();
    usersSeen.push_back(d.users);
    search.click();
    usersSeen.push_back(d.users);
    EXPECT_FALSE(d.ended());
    choose(d, CAdvancedDialog::kUserFilter, 2);  // only from user(s): one user is specific enough
    search.click();
  });
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Please enter a more specific keyword");
  EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(usersSeen, (std::vector<V>{{"bob"}, {"bob"}}));
  EXPECT_EQ(code, CAdvancedDialog::kSearch);
  EXPECT_EQ(dialog.userFilter, 2);
  EXPECT_EQ(dialog.users, V{"bob"});
}

TEST(AdvancedDialog, UserListKeepsNamesSortedAndRemoveEmptiesIt) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    choose(d, CAdvancedDialog::kUserFilter, 2);
    auto& userName = control<Edit>(d, CAdvancedDialog::kUserName);
    auto& list = control<ListBox>(d, CAdvancedDialog::kUserList);
    for (const char* name : {"carol", "Bob", "carol"}) {
      type(userName, name);
      control<Button>(d, CAdvancedDialog::kAddUser).click();
    }
    EXPECT_EQ((V{list.itemText(0), list.itemText(1), list.itemText(2)}), (V{"Bob", "carol", "carol"}));
    auto& remove = control<Button>(d, CAdvancedDialog::kRemoveUser);
    EXPECT_FALSE(remove.isEnabled());
    for (int left = 3; left > 0; --left) {
      list.setCurrentSelection(0);
      d.dispatchCommand(CAdvancedDialog::kUserList, notify::kSelChange, &list);
      EXPECT_TRUE(remove.isEnabled());
      remove.click();
      EXPECT_FALSE(remove.isEnabled());
    }
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.isEnabled()) << "an empty list is disabled again";
    choose(d, CAdvancedDialog::kUserFilter, 1);
    EXPECT_FALSE(userName.isEnabled());
  });
}

TEST(AdvancedDialog, ClearSearchHistoryThenCancelLeavesTheHistoryEmpty) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  dialog.history = {"boots", "apples"};
  const int code = runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    auto& words = control<ComboBox>(d, CAdvancedDialog::kAllWords);
    EXPECT_EQ((V{words.itemText(0), words.itemText(1), words.itemText(2)}),
              (V{"Clear search history", "apples", "boots"}));
    choose(d, CAdvancedDialog::kAllWords, 0);
    EXPECT_EQ(words.count(), 0);
    EXPECT_EQ(words.text(), "");
  });
  EXPECT_EQ(code, result::kCancel);
  EXPECT_TRUE(dialog.history.empty());
}

TEST(AdvancedDialog, ChoosingAHistoryEntryEnablesSearch) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  dialog.history = {"boots"};
  runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    choose(d, CAdvancedDialog::kAllWords, 1);
    EXPECT_TRUE(control<Window>(d, CAdvancedDialog::kSearchButton).isEnabled());
    EXPECT_EQ(d.history, V{"boots"});
  });
}

// However a person ticks and unticks the "Search in" boxes, "All" and the others exclude each other
// and one box stays on; a click heard while a box shows what it showed before is no toggle to count.
TEST(AdvancedDialog, SearchInBoxesNeverAllGoOff) {
  using testing_support::Gesture;
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    auto check = [&](int id) { return control<CVdraCheckBox>(d, id).GetCheck(); };
    auto state = [&] {
      return std::vector<int>{check(CAdvancedDialog::kSearchAll), check(CAdvancedDialog::kSearchItem),
                              check(CAdvancedDialog::kSearchDescription)};
    };
    enum { All = CAdvancedDialog::kSearchAll, Item, Description };
    struct Step {
      std::optional<Gesture> gesture;  // none: the dialog hears a click, the box stays as it is
      int box;
      std::vector<int> after;  // All, Item, Description
    };
    const Step steps[] = {
        {Gesture::Click, All, {1, 0, 0}},  // unticking "All" ticks it again
        {Gesture::Space, All, {1, 0, 0}},
        {Gesture::PressDraggedOff, All, {1, 0, 0}},
        {Gesture::Click, Item, {0, 1, 0}},
        {Gesture::Space, Item, {0, 1, 0}},  // the only one stays on
        {std::nullopt, Item, {0, 1, 0}},
        {Gesture::Click, Item, {0, 1, 0}},  // still the only one
        {Gesture::HeldSpace, Description, {0, 1, 1}},
        {Gesture::DoubleClick, Description, {0, 1, 1}},
        {Gesture::PressDraggedOff, Item, {0, 1, 1}},
        {Gesture::Space, Item, {0, 0, 1}},
        {Gesture::DoubleClick, All, {1, 0, 0}},
        {Gesture::Click, Description, {0, 0, 1}},
        {Gesture::Click, Description, {0, 0, 1}},
    };
    for (const Step& step : steps) {
      auto& box = control<CVdraCheckBox>(d, step.box);
      if (step.gesture) {
        testing_support::perform(d, box, *step.gesture);
      } else {
        d.dispatchCommand(step.box, notify::kClicked, &box);
      }
      EXPECT_EQ(state(), step.after) << (step.gesture ? testing_support::nameOf(*step.gesture) : "heard")
                                     << " on " << step.box;
    }
  });
}

TEST(AdvancedDialog, GroupEntryHandsBackTheGroupsName) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  dialog.groupNames = {"family", "friends"};
  const int code = runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    auto& filter = control<ComboBox>(d, CAdvancedDialog::kUserFilter);
    ASSERT_EQ(filter.count(), 6);
    EXPECT_EQ(filter.itemText(5), "Only from friends");
    type(control<Window>(d, CAdvancedDialog::kAllWords), "*");
    choose(d, CAdvancedDialog::kUserFilter, 5);
    EXPECT_FALSE(control<Edit>(d, CAdvancedDialog::kUserName).isEnabled()) << "a group leaves the edit alone";
    control<Button>(d, CAdvancedDialog::kSearchButton).click();
  });
  EXPECT_EQ(code, CAdvancedDialog::kSearch) << "a group narrows a \"*\" search";
  EXPECT_EQ(dialog.userFilter, 5);
  EXPECT_EQ(dialog.users, V{"friends"});
}

TEST(AdvancedDialog, SeparatorDrawsOneDarkBlueLineBelowItsTop) {
  ScriptedModalHost host;
  CAdvancedDialog dialog;
  runAdvanced(dialog, host, [](CAdvancedDialog& d) {
    const QImage line = control<Window>(d, CAdvancedDialog::kSeparator).widget()->grab().toImage();
    EXPECT_EQ(line.pixelColor(10, 0), QColor(0xC9, 0xD2, 0xD9));
    EXPECT_EQ(line.pixelColor(10, 1), QColor(0x00, 0x33, 0x99));
    EXPECT_EQ(line.pixelColor(line.width() - 1, 1), QColor(0x00, 0x33, 0x99));
    EXPECT_EQ(line.pixelColor(10, 2), QColor(0xC9, 0xD2, 0xD9));
    auto& words = control<CVdraSearchBox>(d, CAdvancedDialog::kAllWords);
    EXPECT_EQ(words.textColor(), Color::rgb(0x33, 0x33, 0x33));
    EXPECT_EQ(words.backgroundColor(), Color::rgb(0xFF, 0xFF, 0xFF));
  });
}

// ---- The scrolled dialogs.

VdraResultRow detailRow(int tags) {
  VdraResultRow row;
  row.itemName = "Red shoes";
  row.description = "Leather, size 42";
  row.price = "$10";
  row.pageAddress = "https://shop.example/red/shoes.html";
  row.user = "alice";
  row.date = "2024-01-02";
  row.attributes = {{"tax", ""}};
  for (int i = 0; i < tags; ++i) row.tags.push_back("tag" + std::to_string(i));
  return row;
}

QPoint clientPoint(const CScrollDialog& dialog, const Rect& contentBox) {
  return QPoint(contentBox.left + 2, contentBox.top + 2 - dialog.scrollPos());
}

void wheel(Window& target, int delta) {
  QWheelEvent event(QPointF(20, 20), target.widget()->mapToGlobal(QPointF(20, 20)), QPoint(),
                    QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target.widget(), &event);
}

TEST(RecordDetails, WebsiteLinkEndsWithThreeAndAddWithFour) {
  const VdraResultRow row = detailRow(3);
  struct Case {
    bool website;
    int code;
  };
  for (const Case c : {Case{true, CRecordDetailsDlg::kWebsite}, Case{false, CRecordDetailsDlg::kAddTag}}) {
    ScriptedModalHost host;
    CRecordDetailsDlg dialog(&row, nullptr);
    host.dialogScript = [&](Dialog&) {
      EXPECT_EQ(dialog.text(), "Record Details");
      EXPECT_FALSE(findControl(dialog, CRecordDetailsDlg::kHiddenStatic)->isVisible());
      const Rect link = c.website ? dialog.layout().websiteLink : dialog.layout().addLink;
      sendMouse(dialog.widget(), QEvent::MouseButtonPress,
                clientPoint(dialog, {link.right + 5, link.top, 0, 0}));
      EXPECT_FALSE(dialog.ended()) << "beside the link nothing happens";
      sendMouse(dialog.widget(), QEvent::MouseButtonPress, clientPoint(dialog, link));
      return result::kCancel;
    };
    EXPECT_EQ(dialog.doModal(), c.code);
  }
}

TEST(RecordDetails, ScrollsTwoLinesPerStepAndPerWheelMessage) {
  const VdraResultRow row = detailRow(800);
  ScriptedModalHost host;
  CRecordDetailsDlg dialog(&row, nullptr);
  host.dialogScript = [&](Dialog&) {
    const int step = 2 * dialog.lineHeight();
    EXPECT_EQ(dialog.lineStep(), step);
    EXPECT_GT(dialog.contentHeight(), dialog.pageHeight());
    if (dialog.contentHeight() <= dialog.pageHeight()) return result::kCancel;
    EXPECT_TRUE(dialog.scrollBar().isEnabled());
    auto& bar = const_cast<ScrollBar&>(dialog.scrollBar());

    dialog.dispatchVScroll(scroll::kLineUp, 0, &bar);
    EXPECT_EQ(dialog.scrollPos(), 0) << "nothing above the top";
    dialog.dispatchVScroll(scroll::kLineDown, 0, &bar);
    EXPECT_EQ(dialog.scrollPos(), step);
    wheel(dialog, -360);  // three notches in one message: still one step
    EXPECT_EQ(dialog.scrollPos(), 2 * step);
    wheel(dialog, 120);
    EXPECT_EQ(dialog.scrollPos(), step);
    EXPECT_EQ(bar.position(), step);
    dialog.dispatchVScroll(scroll::kPageDown, 0, &bar);
    EXPECT_EQ(dialog.scrollPos(), step + dialog.pageHeight());
    dialog.dispatchVScroll(scroll::kThumbTrack, 7, &bar);
    EXPECT_EQ(dialog.scrollPos(), 7);
    dialog.dispatchVScroll(scroll::kBottom, 0, &bar);
    EXPECT_EQ(dialog.scrollPos(), 7) << "top and bottom are ignored";

    // Down to the end: the last step stops where the content ends.
    for (int i = 0; i < 1000; ++i) dialog.dispatchVScroll(scroll::kLineDown, 0, &bar);
    EXPECT_EQ(dialog.scrollPos(), dialog.contentHeight() - dialog.pageHeight());

    // Clicks are taken in content coordinates: "ADD" is far above the view now, the website
    // link a line above it; scroll back to see it.
    dialog.dispatchVScroll(scroll::kThumbTrack, dialog.layout().websiteLink.top - 10, &bar);
    sendMouse(dialog.widget(), QEvent::MouseButtonPress, clientPoint(dialog, dialog.layout().websiteLink));
    return result::kCancel;
  };
  EXPECT_EQ(dialog.doModal(), CRecordDetailsDlg::kWebsite);
}

TEST(RecordDetails, ShortContentDoesNotScroll) {
  const VdraResultRow row = detailRow(1);
  ScriptedModalHost host;
  CRecordDetailsDlg dialog(&row, nullptr);
  host.dialogScript = [&](Dialog&) {
    EXPECT_EQ(dialog.contentHeight(), 0);
    EXPECT_FALSE(dialog.scrollBar().isEnabled());
    EXPECT_TRUE(dialog.scrollBar().isCreated());
    auto& bar = const_cast<ScrollBar&>(dialog.scrollBar());
    dialog.dispatchVScroll(scroll::kLineDown, 0, &bar);
    dialog.dispatchVScroll(scroll::kPageDown, 0, &bar);
    wheel(dialog, -120);
    EXPECT_EQ(dialog.scrollPos(), 0);
    return result::kCancel;
  };
  dialog.doModal();
}

TEST(RecordDetails, PaintsOnlyTheVisibleBlocksWithTaxAndLinks) {
  const VdraResultRow row = detailRow(2);
  ScriptedModalHost host;
  CRecordDetailsDlg dialog(&row, nullptr);
  host.dialogScript = [&](Dialog&) {
    testing_support::RecordingDrawContext dc;
    dialog.paintRange(dc, 0, 10000);
    std::vector<std::string> drawn;
    for (const auto& t : dc.texts) drawn.push_back(t.text);
    for (const char* expected : {"Price: $10", "Tax: ", "shop.example", "ADD", "tag1", "No image"}) {
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), expected), drawn.end()) << expected;
    }
    testing_support::RecordingDrawContext top;
    dialog.paintRange(top, 0, dialog.layout().blocks.front().rect.bottom);
    for (const auto& t : top.texts) EXPECT_NE(t.text, "ADD") << "below the painted rows";
    return result::kCancel;
  };
  dialog.doModal();
}

TEST(RecordDetails, WithoutARowThereIsNothingToShow) {
  ScriptedModalHost host;
  CRecordDetailsDlg dialog(nullptr, nullptr);
  host.dialogScript = [&](Dialog&) {
    EXPECT_EQ(dialog.contentHeight(), 0);
    testing_support::RecordingDrawContext dc;
    dialog.paintRange(dc, 0, 1000);
    EXPECT_TRUE(dc.texts.empty());
    sendMouse(dialog.widget(), QEvent::MouseButtonPress, {20, 20});
    return result::kCancel;
  };
  EXPECT_EQ(dialog.doModal(), result::kCancel);
}

TEST(RefineSearch, ClickingTheSelectedWordDoesNothingAnotherPicksIt) {
  ScriptedModalHost host;
  VdraAllKeywordsDlg dialog({{"shoes", 12}, {"boots", 3}, {"socks", 1}}, 1);
  host.dialogScript = [&](Dialog&) {
    EXPECT_EQ(dialog.text(), "Refine Search");
    EXPECT_EQ(dialog.layout().texts[0], "shoes(12)");
    sendMouse(dialog.widget(), QEvent::MouseButtonPress, clientPoint(dialog, dialog.layout().boxes[1]));
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(dialog.selectedIndex, 1);
    sendMouse(dialog.widget(), QEvent::MouseButtonPress, clientPoint(dialog, dialog.layout().boxes[2]));
    return result::kCancel;
  };
  EXPECT_EQ(dialog.doModal(), result::kOk);
  EXPECT_EQ(dialog.selectedIndex, 2);
}

TEST(AddTag, ReturnsTheTrimmedNewTagOrNothing) {
  struct Case {
    const char* typed;
    const char* tag;
  };
  const Case cases[] = {{"   ", ""}, {"red", ""}, {" red ", ""}, {"Red", "Red"}, {" green ", "green"}};
  for (const Case& c : cases) {
    ScriptedModalHost host;
    CAddTagDlg dialog({"red", "Blue"});
    host.dialogScript = [&](Dialog& d) {
      EXPECT_EQ(d.text(), "Add Tag");
      control<Edit>(d, CAddTagDlg::kTagEdit).setText(c.typed);
      control<Button>(d, result::kOk).click();
      return result::kCancel;
    };
    EXPECT_EQ(dialog.doModal(), result::kOk) << c.typed;
    EXPECT_EQ(dialog.tag, c.tag) << "[" << c.typed << "]";
  }
}

TEST(AddTag, CompletesFromTheRowsTags) {
  ScriptedModalHost host;
  CAddTagDlg dialog({"red", "Blue", "rose"});
  host.dialogScript = [&](Dialog& d) {
    auto& edit = control<Edit>(d, CAddTagDlg::kTagEdit);
    testing_support::showAndFocus(d, edit.widget());
    type(edit, "r");
    EXPECT_EQ(edit.text(), "red");
    return result::kCancel;
  };
  dialog.doModal();
}

TEST(EditRecord, PassesTheEditedTextsOnAndLeavesTheOthersDisabled) {
  ScriptedModalHost host;
  VdraEditRecord dialog;
  dialog.itemName = "Red shoes";
  dialog.price = "$10";
  dialog.description = "Leather";
  host.dialogScript = [&](Dialog& d) {
    EXPECT_EQ(d.text(), "Edit Record");
    EXPECT_EQ(control<Edit>(d, VdraEditRecord::kItem).text(), "Red shoes");
    EXPECT_EQ(control<Edit>(d, VdraEditRecord::kDescription).text(), "Leather");
    for (int id : {VdraEditRecord::kDiscount, VdraEditRecord::kTax, VdraEditRecord::kShipping,
                   VdraEditRecord::kCoupon, VdraEditRecord::kReview, VdraEditRecord::kOther}) {
      EXPECT_FALSE(control<Edit>(d, id).isEnabled()) << id;
    }
    control<Edit>(d, VdraEditRecord::kPrice).setText("");
    control<Edit>(d, VdraEditRecord::kItem).setText("Blue shoes");
    control<Button>(d, result::kOk).click();
    return result::kCancel;
  };
  EXPECT_EQ(dialog.doModal(), result::kOk);
  EXPECT_EQ(dialog.itemName, "Blue shoes");
  EXPECT_EQ(dialog.price, "");
  EXPECT_EQ(dialog.description, "Leather");
}

// Enter in an edit is OK; with the focus on Cancel it is Cancel, not OK.
TEST(EditRecord, EnterIsOkUnlessCancelHasTheFocus) {
  for (const int focus : {int{VdraEditRecord::kItem}, result::kCancel}) {
    VdraEditRecord dialog;
    dialog.itemName = "Red";
    const int code = typeThenEnter(dialog, VdraEditRecord::kItem, " shoes", focus);
    EXPECT_EQ(code, focus == result::kCancel ? result::kCancel : result::kOk) << focus;
    EXPECT_EQ(dialog.itemName, focus == result::kCancel ? "Red" : "Red shoes") << focus;
  }
}

TEST(AddTag, EnterIsOkUnlessCancelHasTheFocus) {
  for (const int focus : {int{CAddTagDlg::kTagEdit}, result::kCancel}) {
    CAddTagDlg dialog({"red", "Blue"});
    const int code = typeThenEnter(dialog, CAddTagDlg::kTagEdit, "green", focus);
    EXPECT_EQ(code, focus == result::kCancel ? result::kCancel : result::kOk) << focus;
    EXPECT_EQ(dialog.tag, focus == result::kCancel ? "" : "green") << focus;
  }
}

}  // namespace
