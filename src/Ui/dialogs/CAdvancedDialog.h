#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Ui/controls/CVdraButton.h"
#include "Ui/controls/CVdraCheckBox.h"
#include "Ui/controls/CVdraDialog.h"
#include "Ui/controls/CVdraSearchBox.h"
#include "Ui/dialogs/VdraAdvancedSearch.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Static.h"

// "Advanced Search": composes one search from several word boxes, a website filter, a date and a
// price range, result options and a user filter. The caller fills `history` and `groupNames`,
// runs it modally and, when it ended with kSearch, reads the results (the base's fields); an
// emptied `history` means the user cleared the search history. Made on the caller's stack for one
// showing; GUI thread.
class CAdvancedDialog : public CVdraDialog, public VdraAdvancedSearchResults {
 public:
  static constexpr int kSearch = 10;  // the modal result of the Search button
  static constexpr const char* kMoreSpecific = "Please enter a more specific keyword";

  enum ControlId {
    kAllWords = 1073,
    kExactPhrase = 1108,
    kAnyWords = 1106,
    kNoneWords = 1107,
    kSearchButton = 1053,
    kCategory = 1069,
    kSeparator = 1054,
    kSearchAll = 1065,
    kSearchItem = 1066,
    kSearchDescription = 1067,
    kSearchReview = 1068,
    kWebsiteMode = 1081,
    kWebsite = 1037,
    kDateRange = 1038,
    kPriceFrom = 1063,
    kPriceTo = 1064,
    kWithReviews = 1042,
    kWithImages = 1043,
    kWithCoupon = 1045,
    kUserFilter = 1046,
    kUserName = 1049,
    kUserList = 1050,
    kAddUser = 1047,
    kRemoveUser = 1048,
    kTopStatic = 1036,
  };

  // `owner`: the window it is placed over and kept above (the main window), or none.
  explicit CAdvancedDialog(platform::ui::Window* owner = nullptr);

  std::vector<std::string> history;     // in: the search history; emptied by "Clear search history"
  std::vector<std::string> groupNames;  // in: the user's group names, in the group map's order

 protected:
  bool onInitDialog() override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;

 private:
  class Separator : public platform::ui::Static {
   protected:
    void onPaint(platform::ui::DrawContext& dc) override;
  };

  void updateSearchEnabled();
  void onAllWordsSelection();
  void onUserFilterSelection();
  void onAddUser();
  void onRemoveUser();
  void onSearchIn(int id);
  void onSearch();
  CVdraCheckBox& searchInBox(int id);
  // How many of "Item", "Description" and "Review" are ticked. Read from the boxes each time, so
  // that it cannot drift from what they show.
  int searchInCount() const;

  bool searchEnabled_ = false;
  bool addUserEnabled_ = false;

  std::vector<std::unique_ptr<platform::ui::Static>> labels_;
  CVdraSearchBox allWords_;
  platform::ui::Edit exactPhrase_;
  platform::ui::Edit anyWords_;
  platform::ui::Edit noneWords_;
  CVdraButton search_;
  platform::ui::ComboBox category_{false};
  Separator separator_;
  std::array<CVdraCheckBox, 4> searchIn_;  // All, Item, Description, Review
  platform::ui::ComboBox websiteMode_{false};
  platform::ui::Edit website_;
  platform::ui::ComboBox dateRange_{false};
  platform::ui::Edit priceFrom_;
  platform::ui::Edit priceTo_;
  CVdraCheckBox withReviews_;
  CVdraCheckBox withImages_;
  CVdraCheckBox withCoupon_;
  platform::ui::ComboBox userFilter_{false};
  platform::ui::Edit userName_;
  platform::ui::ListBox userList_;
  CVdraButton addUser_;
  CVdraButton removeUser_;
  platform::ui::Static topStatic_;
};
