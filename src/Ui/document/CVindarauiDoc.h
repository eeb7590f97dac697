#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Ui/document/VdraQuery.h"
#include "Ui/document/detail/VdraSearchHistory.h"
#include "Util/ConfigFile.h"
#include "records/VdraGroupRecord.h"
#include "records/VdraSearchCriteria.h"
#include "engine/request/VdraProductTexts.h"
#include "records/VdraProductRecord.h"
#include "platform/ui/Window.h"
#include "records/VdraServiceRecords.h"

namespace Vdra {
class VdraUIRequestInterface;
class VdraUIResponseInterface;
}  // namespace Vdra
class VdraUIResponseHandler;

// One of the user's groups as the document keeps it; `operation` is the edit that the next
// UpdateMyGroups asks for (0: none; Vdra::VdraGroupEdit's values).
struct VdraGroupEntry {
  std::vector<std::string> members;
  std::string id;
  unsigned char operation = 0;
};

// The user interface's model and its only link to the engine's request layer: logs the user in
// and out and keeps the login settings (gen_config.ini), starts and ends a session, keeps one
// query per result tab and turns it into a search request, files the engine's answers and
// notifies the main view and the main frame, keeps the search history, and forwards record, tag
// and group changes to the engine.
//
// One per process, made and used on the GUI thread (answers reach it there through its response
// handler). Owned by the application; destroyed only after the engine has stopped.
class CVindarauiDoc {
 public:
  static constexpr int kMainViewId = 0xE901;

  CVindarauiDoc();
  ~CVindarauiDoc();
  CVindarauiDoc(const CVindarauiDoc&) = delete;
  CVindarauiDoc& operator=(const CVindarauiDoc&) = delete;

  // Creates the response handler and takes the request interface for it.
  bool OnNewDocument();
  // Saves the search history (ending the session's data).
  void OnCloseDocument();

  // The views that show this document; StartSession looks among them for the main view.
  void AddView(platform::ui::Window* view) { views_.push_back(view); }

  // Account and settings.
  bool AutoLogin();
  bool SaveLogin(const std::string& user, const std::string& password, bool autoLogin);
  void Logout();
  bool Register(const std::string& firstName, const std::string& lastName, const std::string& user,
                const std::string& password, const std::string& country, const std::string& state,
                const std::string& zip, const std::string& email);
  // The value of `key` (no section), stored empty when absent; the file is saved.
  std::string GetConfigValue(const std::string& key);
  // Stores `value` under the full key ("/" + key) and saves when asked.
  void SetConfigValue(const std::string& fullKey, const std::string& value, bool save);
  std::string GetRegisteredUsers() const;

  // Session.
  void StartSession();
  void SaveSearchHistory();
  bool AddSearchHistory(const std::string& text, std::string& evicted);
  // The user cleared the history: emptied and marked changed, so the next save writes it.
  void ClearSearchHistory();

  // Queries and records.
  VdraQuery& GetQuery(int tabId);
  void CloseQuery(int tabId);
  std::int32_t Search(VdraQuery& query);
  // The engine's criteria for `query` of the user `userName` (the user filter becomes the
  // service's user flag and list).
  static Vdra::VdraSearchCriteria CriteriaFor(const VdraQuery& query, const std::string& userName);
  bool DeleteRecords(VdraQuery& query, std::vector<int> rowIndexes, bool onService);
  void UpdateTag(const std::string& record, const std::string& tags);
  void UpdateProduct(const Vdra::VdraProductTexts& texts);
  std::int32_t SetUserValue(std::int32_t value);
  void UpdateMyGroups(const std::map<std::string, VdraGroupEntry>& groups);

  // Answers, on the GUI thread (queued there by the response handler).
  void SetSearchResults(std::int32_t requestId, const std::vector<Vdra::VdraProductRecord>& records,
                        const std::vector<Vdra::VdraWordCount>& words, std::int32_t totalRows);
  void SetStatistics(const std::map<std::string, std::string>& stats);
  void SetLeaderBoardStatistics(const std::map<std::string, std::string>& board);
  void SetMyGroups(const std::vector<Vdra::VdraGroupRecord>& groups);

  const std::string& userName() const { return userName_; }
  const std::vector<std::string>& searchHistory() const { return history_.entries(); }
  const std::vector<std::pair<std::string, std::string>>& leaderBoard() const { return leaderBoard_; }
  const std::map<std::string, std::string>& statistics() const { return statistics_; }
  const std::map<std::string, VdraGroupEntry>& groups() const { return groups_; }
  std::map<std::string, VdraGroupEntry>& groups() { return groups_; }
  const std::map<int, std::unique_ptr<VdraQuery>>& queries() const { return queries_; }
  platform::ui::Window* mainView() const { return mainView_; }
  util::ConfigFile& settings() { return settings_; }
  // Where answers are queued for the GUI thread.
  platform::ui::WindowHandle receiver() const { return receiver_.handle(); }
  Vdra::VdraUIRequestInterface* requests() const { return requests_; }
  // The handler the engine answers through (null before OnNewDocument).
  Vdra::VdraUIResponseInterface* responder() const;

 private:
  void ClearSessionData();
  void sendToView(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  void sendToFrame(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  std::string userName_;
  Vdra::VdraUIRequestInterface* requests_ = nullptr;  // the registry's; valid while the handler lives
  platform::ui::Window* mainView_ = nullptr;
  platform::ui::Window* mainFrame_ = nullptr;
  std::map<int, std::unique_ptr<VdraQuery>> queries_;
  std::map<std::int32_t, int> requestTabs_;  // request number -> tab id
  std::vector<std::pair<std::string, std::string>> leaderBoard_;
  std::map<std::string, std::string> statistics_;
  VdraSearchHistory history_;
  std::map<std::string, VdraGroupEntry> groups_;
  util::ConfigFile settings_;
  std::vector<platform::ui::Window*> views_;
  platform::ui::Window receiver_;                   // hidden; receives the queued answers
  std::unique_ptr<VdraUIResponseHandler> handler_;  // goes first, before the receiver
};

// The gen_config.ini the document keeps the login settings in.
std::string genConfigFile();
// The startup_config.ini that says whether this is the first start.
std::string startupConfigFile();
