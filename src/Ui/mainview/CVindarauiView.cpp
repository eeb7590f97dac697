#include "Ui/mainview/CVindarauiView.h"

#include <algorithm>
#include <cstdio>

#include "Ui/dialogs/CAdvancedDialog.h"
#include "Ui/dialogs/CMyGroupDlg.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/controls/Picture.h"
#include "Ui/controls/UiColors.h"
#include "Ui/dialogs/VdraAdvancedSearch.h"
#include "Ui/dialogs/VdraAllKeywordsDlg.h"
#include "Ui/controls/VdraDrawTool.h"
#include "Ui/dialogs/VdraEditRecord.h"
#include "Ui/resultlist/VdraListColumns.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/mainview/detail/VdraSearchSettings.h"
#include "Ui/controls/VdraWebAddress.h"
#include "Util/StringHelpers.h"
#include "engine/core/VdraWindowMessages.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/draw/Bitmap.h"
#include "platform/ui/ModalHost.h"
#include "platform/ui/PainterContext.h"
#include "platform/ui/SizeGrip.h"

using namespace platform::ui;

namespace {

constexpr Color kText = Color::rgb(51, 51, 51);
constexpr Color kFrame = Color::rgb(208, 196, 188);
constexpr Color kLinePenColor = Color::rgb(0, 204, 0);
constexpr Color kPanelText = Color::rgb(0, 51, 153);
constexpr Color kProgressBackground = Color::rgb(240, 240, 240);
constexpr Color kProgressColor = Color::rgb(0, 0, 240);
constexpr Pen kLinePen{kLinePenColor, 1};
constexpr const char* kCaption = "vindara";
constexpr const char* kKeywordsLabel = "keywords";
constexpr const char* kAdvancedText = "Advanced Search";
// Texts of users and searches are data: "&" shows as it is.
constexpr unsigned kOneLine = text::kSingleLine | text::kNoPrefix;

// The display-mode buttons' pictures: each button shows the view a click switches to, enabled
// only while the other view is shown.
constexpr int kRowsOffBitmap = 196;
constexpr int kRowsBitmap = 197;
constexpr int kTilesOffBitmap = 198;
constexpr int kTilesBitmap = 199;
constexpr int kLogoBitmap = 144;
constexpr int kUsersBitmap = 201;

constexpr std::size_t kTabTipCharacters = 1023;
constexpr std::size_t kLeaderTipCharacters = 79;
constexpr int kTabToolBase = 100;

const char* const kCapturesEntries[] = {"My Captures", "All",          "Today",    "Past 2 Days",
                                        "Past 7 Days", "Past 30 Days", "Past Year"};

std::string leaderLine(const std::pair<std::string, std::string>& row) {
  return row.first + " (" + row.second + ")";
}

}  // namespace

// Measures one font of the view without a painter.
class CVindarauiView::FontMeasurer final : public VdraTextMeasurer {
 public:
  explicit FontMeasurer(const FontSpec& font) : font_(font) {}
  Size lineExtent(std::string_view text) const override { return measureText(font_, text); }
  int wrappedHeight(std::string_view text, int) const override { return measureText(font_, text).cy; }

 private:
  FontSpec font_;
};

CVindarauiView::CVindarauiView(CVindaraApp& app)
    : CVdraFormView(app), openPage_([](const std::string& address) { return openWebAddress(address); }) {
  normalFont_ = FontSpec{"Verdana", 8};
  boldFont_ = normalFont_;
  boldFont_.weight = weight::kBold;
}

CVindarauiView::~CVindarauiView() = default;

CVindarauiDoc& CVindarauiView::document() const { return *document_; }

// --- Creation and layout ---

void CVindarauiView::onAttached() {
  setBackground(colors::kWhite);
  setPaintsItself(true);
  measureFonts();
  createControls();
}

void CVindarauiView::measureFonts() {
  const TextMetrics normal = measureFont(normalFont_);
  metrics_.h = normal.height + normal.externalLeading;
  metrics_.w = std::max(1, normal.averageCharWidth);
  metrics_.keywordsWidth = measureText(boldFont_, kKeywordsLabel).cx;
  metrics_.hintWidth = measureText(normalFont_, kHint).cx;
  metrics_.advancedWidth = measureText(normalFont_, kAdvancedText).cx;
}

void CVindarauiView::createControls() {
  list_.Create(this, {20, 190, 200, 300}, kResultList);
  list_.SetFont(normalFont_, false);

  tabCtrl_.create(this, kTabs, {6, 18, 200, 36});
  tabCtrl_.setItemSize({tabWidth(metrics_.w), 18});
  tabCtrl_.setFont(boldFont_);
  tabCtrl_.SetToolTip(&toolTip_);
  toolTip_.setToolText([this](int id, Point at) { return toolTipText(id, at); });
  attachToolTip(&toolTip_);

  searchButton_.create(this, kSearchButton, {220, 65, 294, 87});
  searchButton_.setOwnerDraw(true);
  searchButton_.LoadBitmaps(145, 146, 147, 143);

  advancedLabel_.create(this, kAdvancedLabel, {}, kAdvancedText);
  advancedLabel_.setNotify(true);
  advancedLabel_.setFont(normalFont_);

  searchBox_.create(this, kSearchBox, {20, 65, 205, 261});
  searchBox_.setFont(normalFont_);
  searchBox_.SetColors(kText, colors::kWhite);
  searchBox_.SetEnterCommand(&searchButton_, kSearchButton);

  capturesBox_.create(this, kCapturesBox, {410, 67, 510, 172});
  capturesBox_.setFont(normalFont_);
  capturesBox_.SetColors(kText, colors::kWhite);
  for (const char* entry : kCapturesEntries) capturesBox_.addString(entry);
  capturesBox_.setCurrentSelection(0);

  myGroupsButton_.create(this, kMyGroupsButton, {525, 65, 640, 87});
  myGroupsButton_.setOwnerDraw(true);
  myGroupsButton_.LoadBitmaps(180, 177, 179, 178);
  myGroupsButton_.hide();
  inviteButton_.create(this, kInviteButton, {655, 65, 770, 87});
  inviteButton_.setOwnerDraw(true);
  inviteButton_.LoadBitmaps(181, 182, 184, 183);
  inviteButton_.hide();

  rowsButton_.create(this, kRowsButton, {});
  tilesButton_.create(this, kTilesButton, {});
  setDetailButtons();

  statusBar_.create(this, kStatusBar, {});
  statusBar_.setFont(normalFont_);
  statusBar_.setParts({0, 0, -1});
  statusBar_.setPartText(0, "", true);
  statusBar_.setPartText(1, "", true);
  statusBar_.setPartText(2, kNoticeText, true);
  progress_.create(&statusBar_, kProgressBar, {});
  progress_.setRange(0, 100);
  progress_.setColors(kProgressColor, kProgressBackground);
  progress_.hide();
}

void CVindarauiView::OnInitialUpdate() {}

void CVindarauiView::onSize(Size size) {
  const int cx = size.cx;
  const int cy = size.cy;
  platform::tracef("CVindarauiView::OnSize: cx=%d cy=%d\n", cx, cy);
  layout_ = layoutMainView(cx, cy, metrics_, refine_.hidden());
  const VdraMainViewLayout& l = layout_;

  searchBox_.setGeometry(l.searchBox);
  searchButton_.setGeometry(l.searchButton);
  advancedLabel_.setGeometry(l.advancedLabel);
  capturesBox_.setGeometry(l.capturesBox);
  myGroupsButton_.setGeometry(l.myGroupsButton);
  myGroupsButton_.setEnabled(l.myGroupsShown);
  l.myGroupsShown ? myGroupsButton_.show() : myGroupsButton_.hide();
  inviteButton_.setGeometry(l.inviteButton);
  inviteButton_.setEnabled(l.inviteShown);
  l.inviteShown ? inviteButton_.show() : inviteButton_.hide();
  rowsButton_.setGeometry(l.rowsButton);
  tilesButton_.setGeometry(l.tilesButton);
  list_.setGeometry(l.listArea.inflated(-1, -1));
  statusBar_.setGeometry(l.statusBar);
  statusBar_.setParts({l.statusParts[0], l.statusParts[1], l.statusParts[2]});
  progress_.setGeometry(l.progressBar);
  tabCtrl_.setGeometry(l.tabStrip);

  tabs_.setSlots(l.tabSlots);
  scrollTabStrip();
  addSlotTools();
  refine_.invalidateLayout();
  invalidate();
}

void CVindarauiView::addSlotTools() {
  for (; slotsWithTools_ < layout_.tabSlots; ++slotsWithTools_) {
    const VdraTabSlotTools tools = tabSlotTools(slotsWithTools_, metrics_.w);
    toolTip_.addTool(tabCtrl_, tools.textId, tools.text);
    toolTip_.addTool(tabCtrl_, tools.closeId, tools.close);
  }
}

void CVindarauiView::scrollTabStrip() {
  if (tabs_.firstVisibleTab() >= 0) tabCtrl_.scrollTo(tabs_.firstVisibleTab());
}

void CVindarauiView::syncTabs() {
  tabCtrl_.deleteAllItems();
  // A result tab shows a close box (image 0); the blank tab has nothing to close, so none (-1).
  for (const auto& tab : tabs_.items()) {
    tabCtrl_.insertItem(tabCtrl_.itemCount(), TabItem{tab.text, tab.query != nullptr ? 0 : -1,
                                                      reinterpret_cast<std::uintptr_t>(tab.query)});
  }
  tabCtrl_.setCurrentSelection(tabs_.currentTab() >= 0 ? tabs_.currentTab()
                                                       : (tabs_.items().empty() ? -1 : 0));
  tabCtrl_.scrollTo(std::max(tabs_.firstVisibleTab(), 0));
  tabCtrl_.invalidate();
}

std::optional<ControlColors> CVindarauiView::controlColors(const Window&) {
  return ControlColors{kText, colors::kWhite};
}

void CVindarauiView::setMaximized(bool maximized) {
  if (maximized_ == maximized) return;
  maximized_ = maximized;
  invalidateRect(layout_.sizeGrip);
}

// --- Activation ---

void CVindarauiView::OnActivateView() {
  statusBar_.setPartText(0, "", true);
  // A log-in, by hand or automatic, has filled in the document's user by now.
  statusBar_.SetLeftText(document().userName());
  // The frame's maximise and restore reach the active view only: it may have left the maximised
  // state while another view was shown.
  if (parent() != nullptr) setMaximized(parent()->isMaximized());
  tabs_.activate();
  syncTabs();
  refine_.setData(nullptr);
  list_.ClearList(true);
  for (const auto& entry : document().searchHistory()) searchBox_.AddHistory(entry);
  invalidate();
}

void CVindarauiView::OnDeactivateView() {
  tabs_.clear();
  syncTabs();
  refine_.setData(nullptr);
  list_.ClearList(true);
  statusBar_.setPartText(0, "", true);
  statusBar_.SetLeftText("");
  searchBox_.ClearHistory();
  hideProgress();
}

// --- Searching ---

void CVindarauiView::StartSearch(const VdraQuery& settings) {
  CVindarauiDoc& doc = document();
  const std::string keyword = util::firstCharacters(settings.keyword, kMaxKeywordCharacters);

  const bool full = doc.searchHistory().size() >= VdraSearchHistory::kMaxEntries;
  std::string evicted;
  if (doc.AddSearchHistory(keyword, evicted)) {
    if (full) removeHistoryEntry(evicted);
    searchBox_.AddHistory(keyword);
  }

  ++queryCounter_;
  VdraQuery& query = doc.GetQuery(static_cast<int>(queryCounter_ % 10000000));
  CopySearchSettings(settings, query);
  query.keyword = keyword;
  query.wanted = list_.pageRows();
  query.progressBase = 0;
  query.state = 1;
  query.orderBy = "prod_price ASC";
  doc.Search(query);

  refine_.setData(nullptr);
  tabs_.open(TabTitle(query), &query);
  syncTabs();

  invalidate();
  list_.ShowQuery(&query, true);
  statusBar_.setPartText(0, "", true);
  showProgress(ProgressPercent(query.rows, query.wanted, 0));
}

void CVindarauiView::removeHistoryEntry(const std::string& text) {
  // From entry 1 on: entry 0 is "Clear search history", even when a search had that text.
  for (int i = 1; i < searchBox_.count(); ++i) {
    if (searchBox_.itemText(i) == text) {
      searchBox_.deleteString(i);
      return;
    }
  }
}

void CVindarauiView::OnSearchButton() {
  const auto settings = SettingsForSearchButton(searchBox_.text());
  if (!settings) {
    messageBox("Please enter a keyword to search ", kCaption, MessageButtons::Ok, MessageIcon::None, this);
    return;
  }
  searchBox_.setText("");
  list_.setFocus();
  StartSearch(*settings);
}

void CVindarauiView::OnTimeframeSelected() {
  const auto settings = SettingsForTimeframe(capturesBox_.currentSelection(), searchBox_.text());
  if (!settings) return;
  StartSearch(*settings);
  capturesBox_.setCurrentSelection(0);
  list_.setFocus();
}

void CVindarauiView::OnSearchVdra(const std::string& keyword, int range) {
  platform::trace("CVindarauiView::OnSearchVdra\n");
  StartSearch(SettingsForPluginSearch(keyword, range));
}

void CVindarauiView::OnAdvancedSearch() {
  CVindarauiDoc& doc = document();
  CAdvancedDialog dialog(this);
  dialog.history = doc.searchHistory();
  for (const auto& [name, group] : doc.groups()) dialog.groupNames.push_back(name);
  const int result = dialog.doModal();
  if (dialog.history.empty()) {
    doc.ClearSearchHistory();
    searchBox_.ClearHistory();
  }
  if (result != CAdvancedDialog::kSearch) return;
  // A group chosen as the user filter is looked up now; one that an answer removed while the
  // dialog was open names nobody, and no search runs.
  if (dialog.userFilter >= CAdvancedDialog::kFirstGroupFilter &&
      (dialog.users.empty() || doc.groups().count(dialog.users.front()) == 0)) {
    return;
  }
  VdraQuery settings;
  ApplyAdvancedSearch(dialog, doc.groups(), settings);
  StartSearch(settings);
}

bool CVindarauiView::isOpenQuery(const VdraQuery* query) const {
  if (query == nullptr) return false;
  const auto& items = tabs_.items();
  return std::any_of(items.begin(), items.end(), [query](const auto& tab) { return tab.query == query; });
}

void CVindarauiView::OnSearchResults(VdraQuery* query, int previousState) {
  if (query == nullptr) return;
  const bool current = query == tabs_.currentQuery();
  if (current) showProgress(ProgressPercent(query->rows, query->wanted, query->progressBase));
  const int remaining = CVdraListCtrl::RemainingRows(*query);
  if (remaining != 0) OnMoreRows(*query, remaining);
  if (!current) return;

  refine_.setData(query->refine.get());
  list_.ShowQuery(query, previousState != 4);
  showTotal(*query);
  if (remaining == 0 && progress_.isVisible()) finishProgress();
  invalidate();
}

void CVindarauiView::OnMoreRows(VdraQuery& query, int) {
  query.keepRefine = true;
  query.state = 4;
  document().Search(query);
  // Only the current tab's fetch shows: a bar shown for another tab would never be hidden.
  if (&query == tabs_.currentQuery()) {
    showProgress(ProgressPercent(query.rows, query.wanted, query.progressBase));
  }
}

void CVindarauiView::OnSortRequest(VdraQuery* query, int column) {
  if (!isOpenQuery(query)) return;
  // The direction stored with the query before the click: the list stores its flipped copy
  // only while it is cleared below.
  const std::uint32_t bits =
      query->listState ? query->listState->directionBits : VdraListColumns::initialDirectionBits();
  const std::string order = VdraListColumns::orderText(bits, column);
  if (order.empty()) return;
  query->orderBy = order;
  query->offSet = 0;
  query->rows = 5;
  query->wanted = list_.pageRows();
  query->progressBase = 0;
  query->state = 2;
  if (query->newSearch == 0) query->keepRefine = true;
  document().Search(*query);
  list_.ClearList(false);
  statusBar_.setPartText(0, "", true);
  showProgress(ProgressPercent(query->rows, query->wanted, 0));
}

void CVindarauiView::RefineSearch() {
  VdraQuery* query = tabs_.currentQuery();
  if (query == nullptr || query->refine == nullptr) return;
  VdraRefineData& data = *query->refine;
  const bool selected = data.selectedWord >= 0 && data.selectedWord < static_cast<int>(data.words.size());
  const std::string word =
      selected ? data.words[static_cast<std::size_t>(data.selectedWord)].first : std::string();
  const std::string timeRange = RefineTimeRange(data.timeRangeIndex);
  platform::trace(RefineTraceLine(word, timeRange));

  query->offSet = 0;
  query->rows = 5;
  query->timeRange = timeRange;
  if (selected) {
    query->filter = word;
    query->newSearch = 0;
  } else {
    query->newSearch = 1;
  }
  query->keepRefine = true;
  query->wanted = list_.pageRows();
  query->progressBase = 0;
  query->state = 5;
  document().Search(*query);
  list_.ClearList(false);
  statusBar_.setPartText(0, "", true);
  showProgress(ProgressPercent(query->rows, query->wanted, 0));
}

void CVindarauiView::onRefineClick(Point at) {
  VdraRefineData* data = refine_.data();
  if (data == nullptr || tabs_.currentQuery() == nullptr) return;
  const VdraRefinePanel::Hit hit = refine_.hitTest(at);
  switch (hit.code) {
    case VdraRefinePanel::kAll:
      data->selectedWord = -1;
      RefineSearch();
      break;
    case VdraRefinePanel::kMore:
      OnMoreWords();
      break;
    case VdraRefinePanel::kSort:
      ToggleWordSort(*data);
      refine_.invalidateLayout();
      break;
    case VdraRefinePanel::kFold:
      refine_.toggleHidden();
      layout_.refinePanel = refinePanelRect(clientRect().width(), refine_.hidden());
      break;
    case VdraRefinePanel::kTimeRange:
      data->timeRangeIndex = static_cast<signed char>(hit.index);
      RefineSearch();
      break;
    case VdraRefinePanel::kWord:
      data->selectedWord = hit.index;
      RefineSearch();
      break;
    default:
      return;
  }
  refine_.invalidateLayout();
  invalidate();
}

// The dialog runs an event loop, where answers arrive and may replace the query's words: the
// clicked word is taken by its text and looked for again in the current tab's words afterwards.
void CVindarauiView::OnMoreWords() {
  const VdraQuery* query = tabs_.currentQuery();
  if (query == nullptr || query->refine == nullptr) return;
  const int tabId = query->tabId;
  const std::vector<std::pair<std::string, int>> words = query->refine->words;
  VdraAllKeywordsDlg dialog(words, query->refine->selectedWord, this);
  if (dialog.doModal() != result::kOk) return;
  if (dialog.selectedIndex < 0 || dialog.selectedIndex >= static_cast<int>(words.size())) return;
  const std::string& word = words[static_cast<std::size_t>(dialog.selectedIndex)].first;

  VdraQuery* current = tabs_.currentQuery();
  if (current == nullptr || current->tabId != tabId || current->refine == nullptr) return;
  const auto& now = current->refine->words;
  const auto found =
      std::find_if(now.begin(), now.end(), [&](const auto& entry) { return entry.first == word; });
  if (found == now.end()) return;
  current->refine->selectedWord = static_cast<int>(found - now.begin());
  RefineSearch();
}

// --- Progress and status ---

void CVindarauiView::showTotal(const VdraQuery& query) {
  char text[64] = "";
  if (query.totalRows >= 0) std::snprintf(text, sizeof text, "Total number of results: %d", query.totalRows);
  statusBar_.setPartText(0, text, true);
}

void CVindarauiView::showProgress(int percent) {
  killTimer(kHideProgressTimer);
  progress_.setPosition(percent);
  progress_.show();
  statusBar_.setPartText(1, kProgressText, true);
}

// The bar shows 100 for a moment before it goes; a timer rather than a pause keeps the GUI
// thread (and the threads that wait for it) running.
void CVindarauiView::finishProgress() {
  progress_.setPosition(100);
  setTimer(kHideProgressTimer, kHideProgressDelayMs);
}

void CVindarauiView::hideProgress() {
  killTimer(kHideProgressTimer);
  progress_.setPosition(0);
  progress_.hide();
  statusBar_.setPartText(1, "", true);
}

void CVindarauiView::onTimer(unsigned id) {
  if (id == kHideProgressTimer) hideProgress();
}

// --- Tabs and history ---

void CVindarauiView::showQuery(VdraQuery& query) {
  list_.ShowQuery(&query, true);
  showTotal(query);
  refine_.setData(query.refine.get());
}

void CVindarauiView::OnTabSelChange() {
  if (!tabs_.select(tabCtrl_.currentSelection())) return;
  showQuery(*tabs_.currentQuery());
  invalidate();
}

void CVindarauiView::CloseTab(int index) {
  const VdraResultTabs::Closed closed = tabs_.close(index);
  if (!closed.closed) return;  // the blank tab has nothing to close
  refine_.setData(nullptr);
  if (closed.wasCurrent) list_.ClearList(true);
  document().CloseQuery(closed.query->tabId);  // the query is gone from here on
  syncTabs();
  scrollTabStrip();
  if (closed.wasCurrent) {
    hideProgress();
    if (VdraQuery* current = tabs_.currentQuery()) {
      showQuery(*current);
    } else {
      list_.ClearList(true);
      statusBar_.setPartText(0, "", true);
    }
  } else if (VdraQuery* current = tabs_.currentQuery()) {
    refine_.setData(current->refine.get());  // the current tab keeps its panel
  }
  invalidate();
}

void CVindarauiView::OnHistorySelected() {
  if (searchBox_.count() == 0 || searchBox_.currentSelection() != 0) return;
  document().ClearSearchHistory();
  searchBox_.ClearHistory();
}

// --- Records ---

void CVindarauiView::refreshAfterRemoval(VdraQuery& query) {
  const int remaining = CVdraListCtrl::RemainingRows(query);
  if (remaining != 0) OnMoreRows(query, remaining);
  list_.ClearSelection();
  list_.ShowQuery(&query, true);
  showTotal(query);
  list_.invalidate();
}

VdraQuery* CVindarauiView::openQuery(int tabId) const { return tabs_.queryAt(tabs_.indexOfTabId(tabId)); }

std::vector<std::pair<std::string, int>> CVindarauiView::selectedRecords(const VdraQuery& query) const {
  std::vector<std::pair<std::string, int>> records;
  for (int index : list_.GetSelection(true)) {
    if (index >= 0 && index < static_cast<int>(query.resultRows.size()))
      records.emplace_back(query.resultRows[static_cast<std::size_t>(index)]->recordId, index);
  }
  return records;
}

void CVindarauiView::OnDeleteRecords() {
  // The question runs an event loop, where an answer may rebuild the rows: what is deleted is
  // the records selected when the user asked, found again by their ids.
  const VdraQuery* asked = tabs_.currentQuery();
  const int tabId = asked != nullptr ? asked->tabId : -1;
  const auto records =
      asked != nullptr ? selectedRecords(*asked) : std::vector<std::pair<std::string, int>>();
  if (messageBox("Do you wish to delete the selected items?", kCaption, MessageButtons::OkCancel,
                 MessageIcon::None, this) == result::kCancel) {
    return;
  }
  VdraQuery* query = tabs_.currentQuery();
  if (query == nullptr || query->tabId != tabId) return;
  std::vector<int> selection;
  for (const auto& [recordId, index] : records) {
    const int found = findResultRow(*query, recordId, index);
    if (found >= 0) selection.push_back(found);
  }
  if (!records.empty() && selection.empty()) return;  // all of them gone meanwhile
  if (!document().DeleteRecords(*query, selection, true)) {
    messageBox("Can not delete record saved by another user!", kCaption, MessageButtons::Ok,
               MessageIcon::None, this);
    return;
  }
  refreshAfterRemoval(*query);
}

void CVindarauiView::OnRemoveRecords() {
  VdraQuery* query = tabs_.currentQuery();
  if (query == nullptr) return;
  document().DeleteRecords(*query, list_.GetSelection(true), false);
  refreshAfterRemoval(*query);
}

void CVindarauiView::OnEditRecord() {
  const std::vector<int> selection = list_.GetSelection(true);
  if (selection.size() > 1) {
    messageBox("Can edit more than one record!", kCaption, MessageButtons::Ok, MessageIcon::None, this);
    return;
  }
  const VdraQuery* query = tabs_.currentQuery();
  if (selection.empty() || query == nullptr) return;
  const int index = selection.front();
  if (index < 0 || index >= static_cast<int>(query->resultRows.size())) return;
  const VdraResultRow& row = *query->resultRows[static_cast<std::size_t>(index)];
  if (row.user != document().userName()) {
    messageBox("Can not edit record saved by another user!", kCaption, MessageButtons::Ok, MessageIcon::None,
               this);
    return;
  }
  const int tabId = query->tabId;
  const std::string recordId = row.recordId;
  VdraEditRecord dialog(this);
  dialog.itemName = row.itemName;
  dialog.price = row.price;
  dialog.description = row.description;
  if (dialog.doModal() != result::kOk) return;

  // The dialog ran an event loop, where answers may have rebuilt the rows: the record is found
  // again by its id, and an edit of a record no longer shown is dropped.
  VdraQuery* edited = openQuery(tabId);
  if (edited == nullptr) return;
  const int found = findResultRow(*edited, recordId, index);
  if (found < 0) return;
  VdraResultRow& target = *edited->resultRows[static_cast<std::size_t>(found)];
  document().UpdateProduct(
      Vdra::VdraProductTexts{dialog.itemName, dialog.description, dialog.price, "", "", target.recordId});
  target.itemName = dialog.itemName;
  target.description = dialog.description;
  target.price = dialog.price;
  if (edited != tabs_.currentQuery()) return;
  list_.ClearSelection();
  list_.ShowQuery(edited, true);
}

void CVindarauiView::OnAddTagRequest(const std::pair<std::string, std::string>& request) {
  document().UpdateTag(request.first, request.second);
}

bool CVindarauiView::updateCommand(int id, CommandState& state) {
  switch (id) {
    case CVdraListCtrl::kDeleteCommand:
    case CVdraListCtrl::kEditCommand:
    case CVdraListCtrl::kRemoveCommand:
      state.enabled = true;
      return true;
    default:
      return false;
  }
}

bool CVindarauiView::runCommand(int id) {
  switch (id) {
    case CVdraListCtrl::kDeleteCommand:
      OnDeleteRecords();
      return true;
    case CVdraListCtrl::kEditCommand:
      OnEditRecord();
      return true;
    case CVdraListCtrl::kRemoveCommand:
      OnRemoveRecords();
      return true;
    default:
      return false;
  }
}

// --- Other commands ---

void CVindarauiView::setDetailButtons() {
  const bool rows = detailMode_ == 1;
  rowsButton_.setBitmap(Picture::LoadBitmapResource(rows ? kRowsOffBitmap : kRowsBitmap));
  rowsButton_.setEnabled(!rows);
  rowsButton_.setCursor(rows ? Cursor::Arrow : Cursor::Hand);
  tilesButton_.setBitmap(Picture::LoadBitmapResource(rows ? kTilesBitmap : kTilesOffBitmap));
  tilesButton_.setEnabled(rows);
  tilesButton_.setCursor(rows ? Cursor::Hand : Cursor::Arrow);
}

void CVindarauiView::OnToggleDetailMode() {
  detailMode_ = detailMode_ == 0 ? 1 : 0;
  setDetailButtons();
  list_.SetDisplayMode(detailMode_);
}

void CVindarauiView::OnMyGroups() { RunMyGroupsDialog(document(), this); }

void CVindarauiView::OnInvite() {
  // No browser command to read (the text stays empty): the desktop's opener picks the browser.
  [[maybe_unused]] const std::string browser = GetBrowserCommand();
  if (openPage_) openPage_(platform::setting(platform::Setting::InvitePage));
}

std::string CVindarauiView::GetBrowserCommand(const std::string& command) { return command; }

// --- Messages ---

std::intptr_t CVindarauiView::onMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case Vdra::WM_SEARCH_RESULTS:
      OnSearchResults(reinterpret_cast<VdraQuery*>(wParam), static_cast<int>(lParam));
      break;
    case Vdra::WM_STATS_UPDATED:
      invalidate();
      break;
    case Vdra::WM_LEADERBOARD_UPDATED:
      invalidate();
      platform::trace("CVindarauiView::OnSetLeaderStat called\n");
      break;
    case Vdra::WM_RESULT_SORT:
      OnSortRequest(reinterpret_cast<VdraQuery*>(wParam), static_cast<int>(lParam));
      break;
    case Vdra::WM_RESULT_ADD_TAG:
      if (wParam != 0) OnAddTagRequest(*reinterpret_cast<const CVdraListCtrl::VdraTagRequest*>(wParam));
      break;
    case Vdra::WM_DETECTOR_SEARCH:
      OnSearchVdra(wParam != 0 ? reinterpret_cast<const char*>(wParam) : "", static_cast<int>(lParam));
      break;
    case Vdra::WM_RESULT_MORE: {
      // The query's tab may have closed while the message waited in the queue.
      VdraQuery* query = tabs_.queryAt(tabs_.indexOfTabId(static_cast<int>(wParam)));
      if (query != nullptr) OnMoreRows(*query, static_cast<int>(lParam));
      break;
    }
    case kSysCommand:
      if (wParam == kScMaximize) setMaximized(true);
      if (wParam == kScRestore) setMaximized(false);
      break;
    default:
      break;
  }
  return 0;
}

bool CVindarauiView::onCommand(int id, int code, Window*) {
  switch (id) {
    case kSearchButton:
      if (code == notify::kClicked) OnSearchButton();
      return true;
    case kAdvancedLabel:
      if (code == notify::kClicked) OnAdvancedSearch();
      return true;
    case kRowsButton:
    case kTilesButton:
      if (code == notify::kClicked || code == notify::kDoubleClicked) OnToggleDetailMode();
      return true;
    case kMyGroupsButton:
      if (code == notify::kClicked) OnMyGroups();
      return true;
    case kInviteButton:
      if (code == notify::kClicked) OnInvite();
      return true;
    case kSearchBox:
      if (code == notify::kSelChange) OnHistorySelected();
      return true;
    case kCapturesBox:
      if (code == notify::kSelChange) OnTimeframeSelected();
      return true;
    case kTabs:
      if (code == notify::kSelChange) OnTabSelChange();
      if (code == notify::kTabClick && tabCtrl_.overCloseBox()) CloseTab(tabCtrl_.hoveredItem());
      return true;
    default:
      return false;
  }
}

void CVindarauiView::onHScroll(int code, int position, Window* source) {
  if (source != nullptr && source->kind() == ControlKind::ScrollBar) return;
  if (code != scroll::kThumbPosition) return;
  tabs_.scrolledTo(position);
  tabStripOnly_ = true;
  invalidateRect({0, 30, clientRect().width(), 42});
}

bool CVindarauiView::onLeftButtonDown(Point at) {
  if (!maximized_ && layout_.sizeGrip.contains(at) && startBottomRightResize(*this)) return true;
  list_.setFocus();
  if (layout_.refinePanel.contains(at)) onRefineClick(at);
  return false;
}

void CVindarauiView::onMouseMove(Point at) {
  if (!maximized_ && layout_.sizeGrip.contains(at)) {
    setCursor(Cursor::SizeBottomRight);
  } else {
    setCursor(refine_.overLink(at) ? Cursor::Hand : Cursor::Arrow);
  }
}

bool CVindarauiView::onMouseWheel(int delta, Point at) {
  const Rect listRect = list_.Window::geometry();
  if (!listRect.contains(at)) return false;
  list_.dispatchMouseWheel(delta, {at.x - listRect.left, at.y - listRect.top});
  return true;
}

std::string CVindarauiView::toolTipText(int id, Point at) const {
  if (id < kTabToolBase) {
    const auto& board = document().leaderBoard();
    if (id < 1 || id > static_cast<int>(board.size())) return {};
    return util::firstCharacters(leaderLine(board[static_cast<std::size_t>(id - 1)]), kLeaderTipCharacters);
  }
  if (tabs_.tabCount() < 1) return {};
  unsigned flags = 0;
  const int tab = tabCtrl_.HitTest(at, &flags);
  if (tab < 0) return {};
  if ((flags & CVdraTabCtrl::kOnCloseBox) != 0) return "Close Tab";
  const TabItem* item = tabCtrl_.item(tab);
  return item != nullptr ? util::firstCharacters(item->text, kTabTipCharacters) : std::string();
}

// --- Painting ---

void CVindarauiView::onPaint(DrawContext& dc) {
  const Rect client = clientRect();
  const int cx = client.width();
  const int cy = client.height();

  // 1. The line under the tabs, open under the current one.
  dc.selectPen(kLinePen);
  drawTabLine(dc);
  // 2. A scroll of the tab strip repaints only the band of that line; the toolkit clips the rest
  // of this paint to it, and merges it with any other pending repaint, so the paint goes on.
  tabStripOnly_ = false;

  // 3. The frame lines.
  dc.drawLine({8, 36}, {8, cy - 23});
  dc.drawLine({8, cy - 23}, {cx - 8, cy - 23});
  dc.drawLine({cx - 8, cy - 23}, {cx - 8, 36});
  dc.drawLine({8, cy - 46}, {cx - 8, cy - 46});

  // 4. The refine panel and the list's frame.
  dc.selectFont(normalFont_);
  dc.setTextColor(kText);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.frameRect(layout_.refinePanel, kFrame);
  if (tabs_.currentQuery() != nullptr) drawRefinePanel(dc);
  dc.frameRect(layout_.listArea, kFrame);

  // 5. "keywords" and the hint.
  Rect keywords = layout_.keywordsLabel;
  dc.selectFont(boldFont_);
  dc.drawText(kKeywordsLabel, keywords, kOneLine | text::kBottom);
  Rect hint = layout_.hint;
  dc.selectFont(normalFont_);
  dc.drawText(kHint, hint, kOneLine | text::kBottom);

  // 6. The side panels and the registered users.
  drawSidePanels(dc);
  drawRegisteredUsers(dc);

  // 7. The logo.
  Picture::DrawBitmapResource(&dc, kLogoBitmap, layout_.logo);

  // 8. The size grip.
  if (!maximized_) drawSizeGrip(dc);
}

void CVindarauiView::drawTabLine(DrawContext& dc) {
  const int cx = clientRect().width();
  const int index = std::max(tabs_.currentTab(), 0);
  if (index >= tabCtrl_.itemCount()) {
    dc.drawLine({8, 36}, {cx - 8, 36});
    return;
  }
  const Rect tab = tabCtrl_.itemRect(index);
  const int stripLeft = layout_.tabStrip.left;
  if (tab.right > 2 && tab.left < tabCtrl_.clientRect().width() - 34) {
    if (tab.left > tabWidth(metrics_.w)) dc.drawLine({8, 36}, {stripLeft + tab.left - 1, 36});
    dc.drawLine({stripLeft + tab.right, 36}, {cx - 8, 36});
  } else {
    dc.drawLine({8, 36}, {cx - 8, 36});
  }
}

void CVindarauiView::drawRefinePanel(DrawContext& dc) {
  if (refine_.data() == nullptr) return;
  if (!refine_.laidOut()) {
    refine_.layout(layout_.refinePanel, FontMeasurer(normalFont_), FontMeasurer(boldFont_), metrics_.w);
  }
  for (const auto& piece : refine_.pieces()) {
    Rect box = piece.box;
    switch (piece.style) {
      case VdraRefinePanel::Style::Heading:
        dc.selectFont(boldFont_);
        dc.drawText(piece.text, box, kOneLine);
        dc.selectFont(normalFont_);
        break;
      case VdraRefinePanel::Style::Plain:
        dc.drawText(piece.text, box, kOneLine);
        break;
      case VdraRefinePanel::Style::Link:
        VdraDrawTool::DrawLink(dc, piece.text, box, kOneLine, box.width(), box.height());
        break;
    }
  }
}

void CVindarauiView::drawPanelHeading(DrawContext& dc, const Rect& panel, const char* heading) {
  dc.frameRect(panel, kFrame);
  dc.selectFont(boldFont_);
  dc.setTextColor(kText);
  const int top = panel.top - static_cast<int>(0.5 * metrics_.h);
  Rect box{panel.left + 2 * metrics_.w, top, panel.right, top + metrics_.h};
  dc.drawText(heading, box, kOneLine | text::kCalcRect);
  // On the frame line: the text's own background covers the line behind it.
  dc.setBackgroundMode(BackgroundMode::Opaque);
  dc.setBackColor(colors::kWhite);
  dc.drawText(heading, box, kOneLine);
  dc.setBackgroundMode(BackgroundMode::Transparent);
}

void CVindarauiView::drawSidePanels(DrawContext& dc) {
  drawPanelHeading(dc, layout_.advertPanel, "Advertisement");
  drawPanelHeading(dc, layout_.leaderPanel, "Leader Board");

  const Rect& panel = layout_.leaderPanel;
  dc.selectFont(normalFont_);
  dc.setTextColor(kPanelText);
  int y = panel.top - static_cast<int>(0.5 * metrics_.h) + metrics_.h + static_cast<int>(0.2 * metrics_.h);
  const auto& board = document().leaderBoard();
  int tools = 0;
  for (std::size_t n = 0; n < board.size(); ++n) {
    const std::string line = leaderLine(board[n]);
    const Size extent = dc.textExtent(line);
    if (y + extent.cy + 2 >= panel.bottom) break;
    Rect box{panel.left + metrics_.w, y, panel.right - metrics_.w, y + extent.cy};
    const Rect lineBox = box;
    dc.drawText(line, box, kOneLine | text::kEndEllipsis);
    const int id = static_cast<int>(n) + 1;
    if (extent.cx >= lineBox.width()) {
      toolTip_.addTool(*this, id, lineBox);
    } else {
      toolTip_.removeTool(*this, id);
    }
    tools = id;
    y += extent.cy + 2;
  }
  for (int id = tools + 1; id <= leaderTools_; ++id) toolTip_.removeTool(*this, id);
  leaderTools_ = tools;
}

void CVindarauiView::drawRegisteredUsers(DrawContext& dc) {
  const Rect& logo = layout_.logo;
  const int w = metrics_.w;
  Rect box{logo.left - 2 * w - 28 * w, logo.top - 1, logo.left - 2 * w, logo.bottom + 1};
  const Rect frame = box;
  dc.selectFont(normalFont_);
  dc.setTextColor(kPanelText);
  dc.drawText("users registered: " + document().GetRegisteredUsers(), box, kOneLine | text::kRight);
  const int top = frame.top + frame.height() / 2;
  Picture::DrawBitmapResource(&dc, kUsersBitmap, {frame.right - 29, top, frame.right, top + 13});
  dc.selectPen(Pen{kFrame, 1});
  dc.drawLine({logo.left - w, logo.top + 5}, {logo.left - w, logo.bottom - 5});
  dc.selectPen(kLinePen);
}

void CVindarauiView::drawSizeGrip(DrawContext& dc) {
  const Rect& grip = layout_.sizeGrip;
  dc.drawFrameControl(grip, FrameControl::SizeGrip, 0);
  // White above the line from (left + 5, bottom) to (right, top + 5): only the grip's lower-right
  // triangle stays.
  const int run = grip.width() - 5;
  const int rise = grip.height() - 5;
  if (run <= 0 || rise <= 0) return;
  for (int y = grip.top; y < grip.bottom; ++y) {
    const int edge = grip.left + 5 + (grip.bottom - y) * run / rise;
    dc.fillRect({grip.left, y, std::min(edge, grip.right), y + 1}, colors::kWhite);
  }
}
