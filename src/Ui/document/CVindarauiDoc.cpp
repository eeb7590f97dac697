#include "Ui/document/CVindarauiDoc.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "Ui/document/detail/VdraUIResponseHandler.h"
#include "Util/ARACrypt.h"
#include "engine/account/VdraAccountCalls.h"
#include "engine/core/VdraWindowMessages.h"
#include "engine/request/VdraUIReqHandler.h"
#include "engine/request/VdraUIRequestInterface.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"

namespace {

bool loginSucceeded(int resultCode) { return resultCode == 1 || resultCode == 3; }

// The leader board's figure: leading blanks skipped, the digits up to the first other character.
long figureOf(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    if (value < 100000000000L) value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string genConfigFile() {
  return platform::mapPath("c:\\Program Files\\vindara\\data\\gen_config.ini").string();
}

std::string startupConfigFile() {
  return platform::mapPath("c:\\Program Files\\vindara\\data\\startup_config.ini").string();
}

CVindarauiDoc::CVindarauiDoc() : settings_(genConfigFile()) {
  // It may hold a password that anyone with the program can recover: readable by the user only.
  settings_.setFileMode(0600);
  for (const char* key : {"LastLogin", "LastLoginP", "AutoLastLogin"}) settings_.getOr("", key, "");
  settings_.save();
  receiver_.create(nullptr, 0, {});
}

CVindarauiDoc::~CVindarauiDoc() = default;

bool CVindarauiDoc::OnNewDocument() {
  handler_ = std::make_unique<VdraUIResponseHandler>(*this, receiver_.handle());
  requests_ = Vdra::getUIRequestHandler(handler_.get());
  if (requests_ == nullptr) platform::trace("CVindarauiDoc::OnNewDocument: no request interface\n");
  return true;
}

Vdra::VdraUIResponseInterface* CVindarauiDoc::responder() const { return handler_.get(); }

void CVindarauiDoc::OnCloseDocument() { SaveSearchHistory(); }

// --- Account and settings ---

bool CVindarauiDoc::AutoLogin() {
  if (settings_.getOr("", "AutoLastLogin", "").toString() != "TRUE") return false;
  const std::string password =
      util::decipherStored(platform::setting(platform::Setting::LoginPassPhrase).c_str(),
                           settings_.getOr("", "LastLoginP", "").toString());
  // Nothing stored (the box was never ticked, or it was unticked): nothing to try.
  if (password.empty()) return false;
  const std::string user = settings_.getOr("", "LastLogin", "").toString();
  if (!loginSucceeded(Vdra::VdraAccountCalls::login(user, password).resultCode)) return false;
  settings_.set("/LoggedStatus", "True");
  settings_.save();
  userName_ = user;
  return true;
}

bool CVindarauiDoc::SaveLogin(const std::string& user, const std::string& password, bool autoLogin) {
  settings_.set("/LoggedStatus", "False");
  settings_.save();
  if (!loginSucceeded(Vdra::VdraAccountCalls::login(user, password).resultCode)) return false;
  // The stored password can be recovered by anyone with the program, so it is kept only for an
  // automatic login the user asked for.
  settings_.set("/AutoLastLogin", autoLogin ? "TRUE" : "FALSE");
  settings_.set("/LastLogin", user);
  settings_.set("/LastLoginP",
                autoLogin ? util::encipherForStorage(
                                platform::setting(platform::Setting::LoginPassPhrase).c_str(), password)
                          : std::string());
  settings_.set("/LoggedStatus", "True");
  settings_.save();
  userName_ = user;
  return true;
}

void CVindarauiDoc::Logout() {
  Vdra::VdraAccountCalls::logout();
  userName_.clear();
  settings_.set("/LoggedStatus", "False");
  settings_.save();
}

bool CVindarauiDoc::Register(const std::string& firstName, const std::string& lastName,
                             const std::string& user, const std::string& password, const std::string& country,
                             const std::string& state, const std::string& zip, const std::string& email) {
  return Vdra::VdraAccountCalls::registerCustomer(firstName, lastName, user, password, country, state, zip,
                                                  email)
             .resultCode == 1;
}

std::string CVindarauiDoc::GetConfigValue(const std::string& key) {
  const std::string value = settings_.getOr("", key, "").toString();
  settings_.save();
  return value;
}

void CVindarauiDoc::SetConfigValue(const std::string& fullKey, const std::string& value, bool save) {
  settings_.set(fullKey, value);
  if (save) settings_.save();
}

std::string CVindarauiDoc::GetRegisteredUsers() const {
  const auto it = statistics_.find("Registered");
  return it != statistics_.end() ? it->second : std::string();
}

// --- Session ---

void CVindarauiDoc::StartSession() {
  for (platform::ui::Window* view : views_) {
    if (view->id() == kMainViewId) {
      mainView_ = view;
      mainFrame_ = view->parent();
    }
  }
  sendToFrame(Vdra::WM_STATS_REFRESH, 1, 0);
  sendToFrame(Vdra::WM_LEADERBOARD_REFRESH, 1, 0);
  if (requests_ != nullptr) requests_->getMyGroups();
  history_.read(userName_);
}

void CVindarauiDoc::SaveSearchHistory() {
  history_.save(userName_);
  ClearSessionData();
  mainView_ = nullptr;
  mainFrame_ = nullptr;
}

bool CVindarauiDoc::AddSearchHistory(const std::string& text, std::string& evicted) {
  return history_.add(text, evicted);
}

void CVindarauiDoc::ClearSearchHistory() { history_.clearAndMarkChanged(); }

void CVindarauiDoc::ClearSessionData() {
  queries_.clear();
  requestTabs_.clear();
  history_.clear();
  groups_.clear();
}

void CVindarauiDoc::sendToView(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (mainView_ != nullptr) mainView_->send(message, wParam, lParam);
}

void CVindarauiDoc::sendToFrame(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (mainFrame_ != nullptr) mainFrame_->send(message, wParam, lParam);
}

// --- Queries and records ---

VdraQuery& CVindarauiDoc::GetQuery(int tabId) {
  auto& slot = queries_[tabId];
  if (slot == nullptr) {
    slot = std::make_unique<VdraQuery>();
    slot->tabId = tabId;
  }
  return *slot;
}

void CVindarauiDoc::CloseQuery(int tabId) {
  const auto it = queries_.find(tabId);
  if (it == queries_.end()) return;
  requestTabs_.erase(it->second->requestNumber);
  queries_.erase(it);
}

Vdra::VdraSearchCriteria CVindarauiDoc::CriteriaFor(const VdraQuery& query, const std::string& userName) {
  Vdra::VdraSearchCriteria criteria;
  criteria.keyword = query.keyword;
  criteria.filter = query.filter;
  criteria.imageFlag = query.imageFlag;
  criteria.couponFlag = query.couponFlag;
  criteria.reviewFlag = query.reviewFlag;
  criteria.urlFlag = query.urlFlag;
  criteria.searchFlag = query.searchFlag;
  criteria.timeRange = query.timeRange;
  criteria.priceFrom = query.priceFrom;
  criteria.priceTo = query.priceTo;
  criteria.category = query.category;
  criteria.url = query.url;
  criteria.orderBy = query.orderBy;
  criteria.offSet = query.offSet;
  criteria.rows = query.rows;
  criteria.newSearch = query.newSearch;
  switch (query.userFlag) {
    case 0:
      criteria.userFlag = 0;
      break;
    case 1:
      criteria.userFlag = 2;
      criteria.users = {userName};
      break;
    case 2:
      criteria.userFlag = 2;
      criteria.users = query.users;
      break;
    default:
      criteria.userFlag = 1;
      criteria.users = query.users;
      break;
  }
  return criteria;
}

std::int32_t CVindarauiDoc::Search(VdraQuery& query) {
  const Vdra::VdraSearchCriteria criteria = CriteriaFor(query, userName_);
  const bool moreRows = query.state == 4;
  if (!moreRows) {
    requestTabs_.erase(query.requestNumber);
    query.requestNumber = -1;
  }
  if (requests_ == nullptr) return query.requestNumber;
  query.requestNumber = requests_->search(criteria, query.requestNumber);
  if (!moreRows) requestTabs_[query.requestNumber] = query.tabId;
  return query.requestNumber;
}

bool CVindarauiDoc::DeleteRecords(VdraQuery& query, std::vector<int> rowIndexes, bool onService) {
  // Each row once, from the back, so that removing one keeps the indexes of the others; indexes
  // outside the list name no row.
  std::sort(rowIndexes.begin(), rowIndexes.end());
  rowIndexes.erase(std::unique(rowIndexes.begin(), rowIndexes.end()), rowIndexes.end());
  const int rowTotal = static_cast<int>(query.resultRows.size());
  rowIndexes.erase(std::remove_if(rowIndexes.begin(), rowIndexes.end(),
                                  [rowTotal](int index) { return index < 0 || index >= rowTotal; }),
                   rowIndexes.end());
  if (onService) {
    for (int index : rowIndexes) {
      if (query.resultRows[static_cast<std::size_t>(index)]->user != userName_) return false;
    }
  }
  std::vector<std::string> ids;
  for (auto it = rowIndexes.rbegin(); it != rowIndexes.rend(); ++it) {
    const auto row = query.resultRows.begin() + *it;
    ids.push_back((*row)->recordId);
    query.resultRows.erase(row);
  }
  const int removed = static_cast<int>(rowIndexes.size());
  query.rowCount -= removed;
  query.totalRows -= removed;
  if (onService && requests_ != nullptr) requests_->deleteMyData(ids);
  return true;
}

void CVindarauiDoc::UpdateTag(const std::string& record, const std::string& tags) {
  if (requests_ != nullptr) requests_->updateTag(record, tags);
}

void CVindarauiDoc::UpdateProduct(const Vdra::VdraProductTexts& texts) {
  if (requests_ != nullptr) requests_->updateProduct(texts);
}

std::int32_t CVindarauiDoc::SetUserValue(std::int32_t value) {
  return requests_ != nullptr ? requests_->setUserValue(value) : value;
}

void CVindarauiDoc::UpdateMyGroups(const std::map<std::string, VdraGroupEntry>& groups) {
  if (&groups != &groups_) groups_ = groups;
  std::vector<Vdra::VdraGroupEdit> edits;
  for (const auto& [name, entry] : groups_) {
    if (entry.operation == 0) continue;
    Vdra::VdraGroupEdit edit;
    edit.group = {name, entry.id, entry.members};
    edit.operation = entry.operation;
    edits.push_back(std::move(edit));
  }
  if (edits.empty()) return;
  if (requests_ != nullptr) requests_->updateMyGroups(edits);
  // The edits are on their way: deleted groups leave the list and the others count as stored.
  // The fresh list (new groups with their ids) follows the edits through the same queue.
  std::erase_if(groups_,
                [](const auto& entry) { return entry.second.operation == Vdra::VdraGroupEdit::kDelete; });
  for (auto& [name, entry] : groups_) entry.operation = 0;
  if (requests_ != nullptr) requests_->getMyGroups();
}

// --- Answers ---

void CVindarauiDoc::SetSearchResults(std::int32_t requestId,
                                     const std::vector<Vdra::VdraProductRecord>& records,
                                     const std::vector<Vdra::VdraWordCount>& words, std::int32_t totalRows) {
  const auto request = requestTabs_.find(requestId);
  if (request == requestTabs_.end()) return;
  const auto found = queries_.find(request->second);
  if (found == queries_.end()) return;
  VdraQuery& query = *found->second;

  if (!query.keepRefine) {
    query.refine.reset();
    if (!words.empty()) {
      query.refine = std::make_unique<VdraRefineData>();
      for (const auto& word : words) {
        if (word.word != query.keyword) query.refine->words.emplace_back(word.word, word.count);
      }
    }
  } else {
    query.keepRefine = false;
  }
  if (query.refine) query.refine->timeRangeIndex = timeRangeIndexOf(query.timeRange);

  if (query.state != 4) {
    query.totalRows = totalRows;
    query.resultRows.clear();
  }
  for (const auto& record : records) query.resultRows.push_back(std::make_unique<VdraResultRow>(record));
  query.rowCount = static_cast<int>(query.resultRows.size());
  const int oldState = query.state;
  query.state = 0;
  sendToView(Vdra::WM_SEARCH_RESULTS, reinterpret_cast<std::uintptr_t>(&query), oldState);
  sendToFrame(Vdra::WM_PING_RESULT, totalRows == -1 ? 1 : 0, 0);
}

void CVindarauiDoc::SetStatistics(const std::map<std::string, std::string>& stats) {
  statistics_ = stats;
  if (!statistics_.empty()) sendToView(Vdra::WM_STATS_UPDATED, 0, 0);
  sendToFrame(Vdra::WM_STATS_REFRESH, 0, 0);
  sendToFrame(Vdra::WM_PING_RESULT, statistics_.empty() ? 1 : 0, 0);
}

void CVindarauiDoc::SetLeaderBoardStatistics(const std::map<std::string, std::string>& board) {
  leaderBoard_.assign(board.begin(), board.end());
  std::stable_sort(leaderBoard_.begin(), leaderBoard_.end(),
                   [](const auto& a, const auto& b) { return figureOf(a.second) > figureOf(b.second); });
  platform::trace("CVindarauiDoc::SetLeaderBoardStatistics\n");
  if (!leaderBoard_.empty()) sendToView(Vdra::WM_LEADERBOARD_UPDATED, 0, 0);
  sendToFrame(Vdra::WM_LEADERBOARD_REFRESH, 0, 0);
  sendToFrame(Vdra::WM_PING_RESULT, leaderBoard_.empty() ? 1 : 0, 0);
}

void CVindarauiDoc::SetMyGroups(const std::vector<Vdra::VdraGroupRecord>& groups) {
  groups_.clear();
  for (const auto& group : groups) groups_[group.name] = VdraGroupEntry{group.members, group.id, 0};
}
