#include "Ui/dialogs/CAdvancedDialog.h"

#include "Ui/controls/UiColors.h"
#include "platform/ui/ModalHost.h"

using namespace platform::ui;

namespace {

const FontSpec kFont{"Verdana", 10};

// A control's rectangle from dialog units (x, y, width, height).
Rect units(int x, int y, int width, int height) {
  return mapDialogRect(kFont, {x, y, x + width, y + height});
}

constexpr const char* kSearchInTexts[] = {"All", "Item", "Description", "Review"};
constexpr const char* kFixedUserFilters[] = {"From any user", "Only from myself", "Only from user(s)",
                                             "Not from user(s)"};

}  // namespace

CAdvancedDialog::CAdvancedDialog(Window* owner)
    : CVdraDialog(owner, mapDialogRect(kFont, {0, 0, 251, 223}).size()) {
  setFont(kFont);
  setDefaultButton(kSearchButton);  // the dialog has no OK: Enter searches
}

void CAdvancedDialog::Separator::onPaint(DrawContext& dc) {
  const Rect area = clientRect();
  dc.fillRect(area, Vdra::colors::kPanelBackground);
  dc.selectPen({Vdra::colors::kPanelText, 1});
  dc.drawLine({area.left, area.top + 1}, {area.right, area.top + 1});
}

bool CAdvancedDialog::onInitDialog() {
  setText("Advanced Search");
  searchEnabled_ = false;
  addUserEnabled_ = false;

  const auto label = [this](int x, int y, int width, const char* text) {
    auto& created = labels_.emplace_back(std::make_unique<Static>());
    created->create(this, -1, units(x, y, width, 10), text);
  };
  topStatic_.create(this, kTopStatic, units(0, 0, 251, 2));

  label(4, 10, 80, "all of these words");
  allWords_.create(this, kAllWords, units(86, 8, 94, 80));
  allWords_.SetColors(Vdra::colors::kListText, Vdra::colors::kWhite);
  label(4, 23, 80, "exact phrase");
  exactPhrase_.create(this, kExactPhrase, units(86, 21, 94, 12));
  label(4, 38, 80, "any of these words");
  anyWords_.create(this, kAnyWords, units(86, 36, 94, 12));
  label(4, 53, 80, "none of these words");
  noneWords_.create(this, kNoneWords, units(86, 51, 94, 12));
  search_.create(this, kSearchButton, units(184, 8, 60, 14), "Search");
  category_.setSorted(true);
  category_.create(this, kCategory, units(180, 45, 66, 60));
  category_.hide();
  separator_.create(this, kSeparator, units(0, 70, 251, 3));

  label(4, 77, 40, "Search in");
  const int searchInX[] = {46, 80, 118, 182};
  const int searchInWidth[] = {30, 34, 60, 44};
  for (int i = 0; i < 4; ++i) {
    searchIn_[i].create(this, kSearchAll + i, units(searchInX[i], 76, searchInWidth[i], 10),
                        kSearchInTexts[i]);
  }
  searchIn_[3].hide();

  websiteMode_.create(this, kWebsiteMode, units(4, 90, 90, 40));
  website_.create(this, kWebsite, units(98, 90, 152, 12));
  label(4, 108, 42, "Date Range:");
  dateRange_.create(this, kDateRange, units(48, 106, 60, 80));
  label(110, 108, 30, "Price from:");
  priceFrom_.create(this, kPriceFrom, units(140, 106, 40, 12));
  label(186, 108, 14, "to");
  priceTo_.create(this, kPriceTo, units(202, 106, 40, 12));

  label(4, 133, 108, "Only display results with:");
  withReviews_.create(this, kWithReviews, units(114, 132, 36, 10), "Reviews");
  withImages_.create(this, kWithImages, units(114, 132, 36, 10), "Images");
  withCoupon_.create(this, kWithCoupon, units(152, 132, 96, 10), "Coupon/Promo code");
  withReviews_.hide();

  userFilter_.create(this, kUserFilter, units(4, 148, 72, 80));
  userName_.create(this, kUserName, units(80, 148, 90, 12));
  userName_.setEnterButton(kAddUser);  // a name typed there is added, not searched for
  userList_.setSorted(true);
  userList_.setNotify(true);
  userList_.create(this, kUserList, units(80, 164, 90, 52));
  addUser_.create(this, kAddUser, units(176, 148, 66, 14), "Add user");
  removeUser_.create(this, kRemoveUser, units(176, 166, 66, 14), "Remove user");

  for (const std::string& entry : history) allWords_.AddHistory(entry);

  searchIn_[0].SetCheck(1);
  for (const char* mode : {"From website", "Exclude website"}) websiteMode_.addString(mode);
  for (const char* range : {"All", "Today", "Past 2 Days", "Past 7 Days", "Past 30 Days", "Past Year"}) {
    dateRange_.addString(range);
  }
  category_.addString("All Categories");
  for (const char* filter : kFixedUserFilters) userFilter_.addString(filter);
  for (const std::string& name : groupNames) userFilter_.addString("Only from " + name);
  for (ComboBox* box : {&websiteMode_, &dateRange_, &category_, &userFilter_}) box->setCurrentSelection(0);

  for (Window* control :
       std::initializer_list<Window*>{&search_, &userName_, &userList_, &addUser_, &removeUser_}) {
    control->setEnabled(false);
  }
  return true;
}

bool CAdvancedDialog::onCommand(int id, int code, Window* source) {
  switch (id) {
    case kAllWords:
      if (code == notify::kEditUpdate) updateSearchEnabled();
      if (code == notify::kSelChange) onAllWordsSelection();
      return true;
    case kExactPhrase:
    case kAnyWords:
    case kNoneWords:
      if (code == notify::kEditUpdate) updateSearchEnabled();
      return true;
    case kUserName:
      if (code == notify::kEditUpdate) {
        addUserEnabled_ = !userName_.text().empty();
        addUser_.setEnabled(addUserEnabled_);
      }
      return true;
    case kUserFilter:
      if (code == notify::kSelChange) onUserFilterSelection();
      return true;
    case kUserList:
      if (code == notify::kSelChange) removeUser_.setEnabled(true);
      return true;
    case kAddUser:
      if (code == notify::kClicked) onAddUser();
      return true;
    case kRemoveUser:
      if (code == notify::kClicked) onRemoveUser();
      return true;
    case kSearchAll:
    case kSearchItem:
    case kSearchDescription:
    case kSearchReview:
      // The boxes have toggled themselves already; a double click toggled twice.
      if (code == notify::kClicked || code == notify::kDoubleClicked) onSearchIn(id);
      return true;
    case kSearchButton:
      if (code == notify::kClicked) onSearch();
      return true;
    default:
      return CVdraDialog::onCommand(id, code, source);
  }
}

void CAdvancedDialog::updateSearchEnabled() {
  searchEnabled_ = !allWords_.text().empty() || !exactPhrase_.text().empty() || !anyWords_.text().empty() ||
                   !noneWords_.text().empty();
  search_.setEnabled(searchEnabled_);
}

void CAdvancedDialog::onAllWordsSelection() {
  if (allWords_.currentSelection() == 0) {
    history.clear();
    allWords_.ClearHistory();
    return;
  }
  searchEnabled_ = true;
  search_.setEnabled(true);
}

void CAdvancedDialog::onUserFilterSelection() {
  const int index = userFilter_.currentSelection();
  if (index == 0 || index == 1) userName_.setEnabled(false);
  if (index == 2 || index == 3) userName_.setEnabled(true);
}

void CAdvancedDialog::onAddUser() {
  const std::string name = userName_.text();
  if (name.empty()) return;
  if (userList_.count() == 0) userList_.setEnabled(true);
  userName_.setText("");
  userList_.addString(name);
  addUserEnabled_ = false;
  addUser_.setEnabled(false);
}

void CAdvancedDialog::onRemoveUser() {
  if (const int selected = userList_.currentSelection(); selected >= 0) {
    userList_.deleteString(selected);
    if (userList_.count() == 0) userList_.setEnabled(false);
  }
  removeUser_.setEnabled(false);
}

CVdraCheckBox& CAdvancedDialog::searchInBox(int id) {
  return searchIn_[static_cast<std::size_t>(id - kSearchAll)];
}

int CAdvancedDialog::searchInCount() const {
  return searchIn_[1].GetCheck() + searchIn_[2].GetCheck() + searchIn_[3].GetCheck();
}

void CAdvancedDialog::onSearchIn(int id) {
  CVdraCheckBox& box = searchInBox(id);
  if (id == kSearchAll) {
    if (box.GetCheck() == 1) {
      for (int other = kSearchItem; other <= kSearchReview; ++other) searchInBox(other).SetCheck(0);
    } else {
      box.SetCheck(1);  // "All" goes off only by choosing another box
    }
    return;
  }
  if (box.GetCheck() == 1) {
    if (searchIn_[0].GetCheck() == 1) searchIn_[0].SetCheck(0);
  } else if (searchInCount() == 0) {
    box.SetCheck(1);  // the last one stays on
  }
}

void CAdvancedDialog::onSearch() {
  website = website_.text();
  fromWebsite = websiteMode_.currentSelection() == 0;
  keyword = ComposeKeyword(allWords_.text(), exactPhrase_.text(), anyWords_.text(), noneWords_.text());

  const int categoryIndex = category_.currentSelection();
  category = categoryIndex > 0 ? category_.itemText(categoryIndex) : std::string();
  timeRange = TimeRangeOfIndex(dateRange_.currentSelection());
  priceFrom = priceFrom_.text();
  priceTo = priceTo_.text();
  withReviews = withReviews_.GetCheck() == 1;
  withImages = withImages_.GetCheck() == 1;
  withCoupon = withCoupon_.GetCheck() == 1;
  searchAll = searchIn_[0].GetCheck() == 1;
  searchItem = searchIn_[1].GetCheck() == 1;
  searchDescription = searchIn_[2].GetCheck() == 1;
  searchReview = searchIn_[3].GetCheck() == 1;

  userFilter = std::max(0, userFilter_.currentSelection());
  users.clear();
  if (userFilter == 2 || userFilter == 3) {
    for (int i = 0; i < userList_.count(); ++i) users.push_back(userList_.itemText(i));
  } else if (userFilter >= 4 && static_cast<std::size_t>(userFilter - 4) < groupNames.size()) {
    users.push_back(groupNames[static_cast<std::size_t>(userFilter - 4)]);
  }

  if (NeedsMoreSpecificKeyword(keyword, website, userFilter, users.size())) {
    messageBox(kMoreSpecific, "vindara", MessageButtons::Ok, MessageIcon::None, this);
    return;
  }
  endDialog(kSearch);
}
