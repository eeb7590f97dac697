#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Ui/controls/CImageButton.h"
#include "Ui/controls/CVdraAdvSearchLabel.h"
#include "Ui/controls/CVdraComboBox.h"
#include "Ui/controls/CVdraFormView.h"
#include "Ui/resultlist/CVdraListCtrl.h"
#include "Ui/controls/CVdraSearchBox.h"
#include "Ui/controls/CVdraStatusBarCtrl.h"
#include "Ui/controls/CVdraTabCtrl.h"
#include "Ui/mainview/detail/VdraMainViewLayout.h"
#include "Ui/mainview/VdraRefinePanel.h"
#include "Ui/mainview/detail/VdraResultTabs.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ToolTip.h"

class CVindarauiDoc;
struct VdraQuery;

// The main view, where a logged-in user searches and works with the results: the search box and
// button, "Advanced Search", the "My Captures" box, one result tab per search over the shared
// result list, the refine panel, the display-mode buttons, "My Groups" and the invitation, a
// status bar with a progress bar, and the "Advertisement" and "Leader Board" panels.
//
// Every search becomes a query of the document; the view fills its settings, asks the document
// to search and shows the query in a new tab. Answers arrive as WM_SEARCH_RESULTS (sent by the
// document from its answer handling); the view lets the list show them and fetches further rows
// until the list's page is full. Sorting, refining and scrolling re-search the same query.
//
// Owned by the application; created hidden in the frame and shown when a session starts. GUI
// thread only: the document and the plug-in listener send their messages and wait, so no handler
// waits for another thread.
class CVindarauiView final : public CVdraFormView {
 public:
  enum ControlId {
    kResultList = 101,
    kTabs = 102,
    kSearchBox = 103,
    kSearchButton = 104,
    kAdvancedLabel = 105,
    kStatusBar = 106,
    kProgressBar = 107,
    kCapturesBox = 109,
    kRowsButton = 110,
    kMyGroupsButton = 111,
    kInviteButton = 112,
    kTilesButton = 113,
  };
  // The frame passes its maximise and restore system commands on (WM_SYSCOMMAND).
  static constexpr unsigned kSysCommand = 0x0112;
  static constexpr std::uintptr_t kScMaximize = 0xF030;
  static constexpr std::uintptr_t kScRestore = 0xF120;

  static constexpr const char* kNoticeText = "Vindara - offers shared by people like you";
  static constexpr const char* kHint = "[Be as explicit as possible; e.g. iPod shuffle 1GB]";
  static constexpr const char* kProgressText = "show progress";
  static constexpr unsigned kHideProgressTimer = 1;
  static constexpr int kHideProgressDelayMs = 200;

  // Opens a page address in the user's browser; true when it was handed over.
  using PageOpener = std::function<bool(const std::string& address)>;

  explicit CVindarauiView(CVindaraApp& app);
  ~CVindarauiView() override;

  // The document the view searches with; set (by the application, or a test) before the view
  // is created.
  void setDocument(CVindarauiDoc* document) { document_ = document; }
  void setPageOpener(PageOpener opener) { openPage_ = std::move(opener); }
  // The frame's window state: no size grip while maximised.
  void setMaximized(bool maximized);
  bool maximized() const { return maximized_; }

  void OnInitialUpdate() override;
  // Activation fills the view: one blank tab, an empty list, the search history in the box.
  void OnActivateView() override;
  // Deactivation empties it: no tabs, no list, no history in the box.
  void OnDeactivateView() override;
  bool updateCommand(int id, platform::ui::CommandState& state) override;
  bool runCommand(int id) override;

  // Searching.
  void StartSearch(const VdraQuery& settings);
  void OnSearchButton();
  void OnTimeframeSelected();
  void OnSearchVdra(const std::string& keyword, int range);
  void OnAdvancedSearch();
  void OnSearchResults(VdraQuery* query, int previousState);
  void OnMoreRows(VdraQuery& query, int count);
  void OnSortRequest(VdraQuery* query, int column);
  void RefineSearch();
  // "More..." of the refine panel: all words in a dialog; the word clicked there refines.
  void OnMoreWords();

  // Tabs and history.
  void OnTabSelChange();
  void CloseTab(int index);
  void OnHistorySelected();

  // Record commands and the rest.
  void OnDeleteRecords();
  void OnRemoveRecords();
  void OnEditRecord();
  void OnAddTagRequest(const std::pair<std::string, std::string>& request);
  void OnToggleDetailMode();
  void OnMyGroups();
  void OnInvite();
  // The browser program: there is no registry to read it from, so the desktop's opener chooses
  // and the text stays empty (a text already filled is returned as it is).
  static std::string GetBrowserCommand(const std::string& command = {});

  // What tests and the frame look at.
  const VdraResultTabs& tabs() const { return tabs_; }
  const VdraRefinePanel& refinePanel() const { return refine_; }
  const VdraMainViewLayout& layout() const { return layout_; }
  const VdraViewMetrics& metrics() const { return metrics_; }
  CVdraListCtrl& resultList() { return list_; }
  CVdraTabCtrl& tabControl() { return tabCtrl_; }
  CVdraSearchBox& searchBox() { return searchBox_; }
  CVdraComboBox& capturesBox() { return capturesBox_; }
  CVdraStatusBarCtrl& statusBar() { return statusBar_; }
  platform::ui::ProgressBar& progressBar() { return progress_; }
  platform::ui::BitmapButton& rowsButton() { return rowsButton_; }
  platform::ui::BitmapButton& tilesButton() { return tilesButton_; }
  platform::ui::ToolTip& toolTip() { return toolTip_; }
  unsigned char detailMode() const { return detailMode_; }
  std::uint32_t queryCounter() const { return queryCounter_; }
  // The tooltip text of tool `id` with the pointer at `at` (in the tool's window).
  std::string toolTipText(int id, platform::ui::Point at) const;

 protected:
  void onAttached() override;
  void onSize(platform::ui::Size size) override;
  void onPaint(platform::ui::DrawContext& dc) override;
  void onTimer(unsigned id) override;
  std::intptr_t onMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool onCommand(int id, int code, platform::ui::Window* source) override;
  void onHScroll(int code, int position, platform::ui::Window* source) override;
  std::optional<platform::ui::ControlColors> controlColors(const platform::ui::Window& child) override;
  bool onLeftButtonDown(platform::ui::Point at) override;
  void onMouseMove(platform::ui::Point at) override;
  bool onMouseWheel(int delta, platform::ui::Point at) override;

 private:
  class FontMeasurer;

  CVindarauiDoc& document() const;
  void createControls();
  void measureFonts();
  void syncTabs();
  void scrollTabStrip();
  void addSlotTools();
  void showQuery(VdraQuery& query);
  void showTotal(const VdraQuery& query);
  void showProgress(int percent);
  void finishProgress();
  void hideProgress();
  void refreshAfterRemoval(VdraQuery& query);
  void removeHistoryEntry(const std::string& text);
  void onRefineClick(platform::ui::Point at);
  void setDetailButtons();
  bool isOpenQuery(const VdraQuery* query) const;
  // The query of the open tab `tabId`, or null once that tab has closed.
  VdraQuery* openQuery(int tabId) const;
  // The list's selected rows of `query`: record id and row index of each.
  std::vector<std::pair<std::string, int>> selectedRecords(const VdraQuery& query) const;

  void drawTabLine(platform::ui::DrawContext& dc);
  void drawRefinePanel(platform::ui::DrawContext& dc);
  void drawSidePanels(platform::ui::DrawContext& dc);
  void drawRegisteredUsers(platform::ui::DrawContext& dc);
  void drawSizeGrip(platform::ui::DrawContext& dc);
  void drawPanelHeading(platform::ui::DrawContext& dc, const platform::ui::Rect& panel, const char* heading);

  CVindarauiDoc* document_ = nullptr;
  PageOpener openPage_;

  // Controls.
  CVdraListCtrl list_;
  CVdraTabCtrl tabCtrl_;
  platform::ui::ToolTip toolTip_;
  CImageButton searchButton_;
  CVdraAdvSearchLabel advancedLabel_;
  CVdraSearchBox searchBox_;
  CVdraComboBox capturesBox_{false};
  CImageButton myGroupsButton_;
  CImageButton inviteButton_;
  platform::ui::BitmapButton rowsButton_;
  platform::ui::BitmapButton tilesButton_;
  CVdraStatusBarCtrl statusBar_;
  platform::ui::ProgressBar progress_;

  // Fonts and measures.
  platform::ui::FontSpec normalFont_;
  platform::ui::FontSpec boldFont_;
  VdraViewMetrics metrics_;
  VdraMainViewLayout layout_;

  // State.
  std::uint32_t queryCounter_ = 0;
  VdraResultTabs tabs_;
  VdraRefinePanel refine_;
  unsigned char detailMode_ = 0;
  bool maximized_ = false;
  bool tabStripOnly_ = false;
  int slotsWithTools_ = 0;
  int leaderTools_ = 0;  // leader-board tools 1 to leaderTools_ are set
};
