#include "engine/search/VdraSearchTask.h"

#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vindaraws/VdraServiceClient.h"
#include "engine/core/VdraMessage.h"
#include "engine/request/VdraUIReqHandler.h"
#include "engine/request/VdraUIReqMsg.h"
#include "engine/request/VdraUIResponseInterface.h"
#include "engine/core/VdraSession.h"
#include "platform/core/Trace.h"
#include "vindaraws/VdraResultConverters.h"

namespace Vdra {
namespace {

void traceTerms(const char* label, const std::vector<std::string>& terms) {
  for (const auto& term : terms) platform::tracef("%s%s\n", label, term.c_str());
}

}  // namespace

VdraSearchTask::VdraSearchTask() : VdraTask("Search", kQueueCapacity) { setUIRequestTarget(this); }

VdraSearchTask::~VdraSearchTask() {
  queue().close();
  clearUIRequestTarget(this);
}

int VdraSearchTask::init() {
  networkTask_ = VdraTask::find("NetworkInterface");
  return 0;
}

int VdraSearchTask::stop() {
  clearUIRequestTarget(this);
  return 0;
}

void VdraSearchTask::processEvent(VdraMessage* message) {
  if (message == nullptr) return;
  const std::string sessionId = copySessionId();
  switch (message->kind) {
    case MSG_NET_TIMER:
      handleTimer(static_cast<const VdraNetTimerMsg&>(*message), sessionId);
      break;
    case MSG_UI_REQUEST:
      handleRequest(static_cast<const VdraUIReqMsg&>(*message), sessionId);
      break;
    default:
      break;
  }
}

void VdraSearchTask::handleTimer(const VdraNetTimerMsg& timer, const std::string& sessionId) {
  if (timer.code == CUST_STATS) {
    const VdraStatsResult stats = VdraServiceClient::custstats(sessionId);
    std::map<std::string, std::string> map;
    if (stats.statResult == 1) {
      map["Registered"] = stats.regUsers;
      map["Online"] = stats.onlineUsers;
    }
    // An empty map is broadcast as well: the main frame re-arms its timer on every answer.
    broadcastStats(map);
  } else if (timer.code == LDR_BOARD) {
    VdraLeaderBoard board = VdraServiceClient::leaderboard(sessionId, "PRODUCTS", "10");
    std::map<std::string, std::string> map;
    for (const auto& row : board.rows) map.emplace(row.user, row.stats);  // the first figure stays
    platform::trace("VdraSearchTask::processEvent: LDR_BOARD: received leader board\n");
    broadcastLeaderBoard(map);
  }
}

void VdraSearchTask::handleRequest(const VdraUIReqMsg& request, const std::string& sessionId) {
  switch (request.code) {
    case VdraUIReqMsg::SEARCH:
      search(request, sessionId);
      break;
    case VdraUIReqMsg::DELETE_MYDATA:
      platform::tracef("DELETE_MYDATA: %zu records\n", request.ids.size());
      for (const auto& id : request.ids) platform::tracef("%s\n", id.c_str());
      VdraServiceClient::CleanupMyData(request.ids, sessionId);
      break;
    case VdraUIReqMsg::UPDATE_TAG: {
      const std::string& product = request.criteria.keyword;
      const std::string& tags = request.criteria.category;
      platform::tracef("UPDATE_TAG: %s for %s\n", tags.c_str(), product.c_str());
      // The tags text travels whole, as one tag.
      const int result = VdraServiceClient::UpdateTags(sessionId, product, {tags});
      platform::tracef("ret = %d\n", result);
      break;
    }
    case VdraUIReqMsg::UPDATE_PRODUCT: {
      VdraProductData data;
      data.prodName = request.product.prodName;
      data.prodDesc = request.product.prodDesc;
      data.prodPrice = request.product.prodPrice;
      data.prodId = request.product.prodId;
      data.tags = {std::string()};
      VdraServiceClient::UpdateProduct(sessionId, data);
      break;
    }
    case VdraUIReqMsg::GET_MYGROUPS: {
      platform::trace("VdraUIReqMsg::GET_MYGROUPS\n");
      std::vector<VdraGroupRecord> groups;
      for (const auto& group : VdraServiceClient::getgroups(sessionId)) {
        platform::tracef("Mygroup: %s gid= %s size= %zu\n", group.name.c_str(), group.id.c_str(),
                         group.members.size());
        groups.push_back(group);
      }
      if (request.responder != nullptr) request.responder->onMyGroups(groups);
      break;
    }
    case VdraUIReqMsg::UPDATE_MYGROUPS:
      updateMyGroups(request, sessionId);
      break;
    default:
      break;
  }
}

void VdraSearchTask::search(const VdraUIReqMsg& request, const std::string& sessionId) {
  platform::trace("SEARCH\n");
  VdraUIResponseInterface* responder = request.responder;
  if (sessionId.empty()) {
    if (responder != nullptr) responder->onSearchResults(request.requestId, {}, {}, -1);
    return;
  }
  const VdraSearchCriteria& criteria = request.criteria;
  VdraAdvSearchRequest ads;
  const std::string keywordText =
      criteria.newSearch != 0 ? criteria.keyword : criteria.keyword + " " + criteria.filter;
  ads.keywords = splitKeywords(keywordText);
  ads.users = criteria.users;
  ads.websites = splitWebsites(criteria.url);
  ads.reviewFlag = criteria.reviewFlag;
  ads.imageFlag = criteria.imageFlag;
  ads.couponFlag = criteria.couponFlag;
  ads.userFlag = criteria.userFlag;
  ads.urlFlag = criteria.urlFlag;
  ads.searchFlag = criteria.searchFlag;
  ads.timeRange = criteria.timeRange;
  ads.priceFrom = criteria.priceFrom;
  ads.priceTo = criteria.priceTo;
  ads.category = criteria.category;
  ads.orderBy = criteria.orderBy;
  ads.offSet = criteria.offSet;
  ads.rows = criteria.rows;
  ads.newSearch = criteria.newSearch;

  platform::tracef("keyword: (%s)\n", criteria.keyword.c_str());
  traceTerms("ads.keywords=", ads.keywords);
  platform::tracef("website: (%s)\n", criteria.url.c_str());
  traceTerms("ads.websites=", ads.websites);
  platform::tracef("filter: (%s)\n", criteria.filter.c_str());
  platform::tracef("urlFlag=%d\n", criteria.urlFlag);
  platform::tracef("category: (%s)\n", criteria.category.c_str());
  platform::tracef("timeRange: (%s)\n", criteria.timeRange.c_str());
  platform::tracef("price from: (%s) to: (%s)\n", criteria.priceFrom.c_str(), criteria.priceTo.c_str());
  platform::tracef("reviewFlag=%d imageFlag=%d couponFlag=%d\n", criteria.reviewFlag, criteria.imageFlag,
                   criteria.couponFlag);
  platform::tracef("searchFlag=%d\n", criteria.searchFlag);
  platform::tracef("userFlag=%d\n", criteria.userFlag);
  std::string users;
  for (const auto& user : criteria.users) users += user + " ";
  platform::tracef("number of users=%zu (%s)\n", criteria.users.size(), users.c_str());
  platform::tracef("orderBy=%s\n", criteria.orderBy.c_str());
  platform::tracef("offSet=%d rows=%d\n", criteria.offSet, criteria.rows);
  platform::tracef("newSearch=%d\n", criteria.newSearch);

  const std::time_t started = std::time(nullptr);
  VdraSearchResult result = VdraServiceClient::advancedSearch(sessionId, ads);
  platform::tracef("call last %ld seconds\n", static_cast<long>(std::time(nullptr) - started));
  replySearchResults(result, request);
}

void VdraSearchTask::replySearchResults(const VdraSearchResult& result, const VdraUIReqMsg& request) {
  platform::tracef("totalRow=%d\n", result.totalRows);
  platform::tracef("resp.pdVec.size=%zu\n", result.products.size());
  std::vector<VdraProductRecord> records;
  records.reserve(result.products.size());
  for (const auto& product : result.products) records.push_back(VdraServiceClient::toProductRecord(product));
  std::vector<VdraWordCount> words;
  for (const auto& word : result.words) words.push_back(word);
  if (request.responder != nullptr) {
    request.responder->onSearchResults(request.requestId, records, words, result.totalRows);
  }
}

void VdraSearchTask::updateMyGroups(const VdraUIReqMsg& request, const std::string& sessionId) {
  platform::trace("VdraUIReqMsg::UPDATE_MYGROUPS\n");
  std::string reply;
  std::vector<std::string> deleted;
  for (const auto& edit : request.groupEdits) {
    const VdraGroupRecord& group = edit.group;
    switch (edit.operation) {
      case VdraGroupEdit::kAdd:
        platform::tracef("AddGroup: %s\n", group.name.c_str());
        reply = VdraServiceClient::addgroup(sessionId, group);
        break;
      case VdraGroupEdit::kUpdate:
        platform::tracef("UpdateGroup: %s\n", group.name.c_str());
        platform::tracef("group name: %s gid= %s size= %zu\n", group.name.c_str(), group.id.c_str(),
                         group.members.size());
        reply = VdraServiceClient::updategroup(sessionId, group);
        break;
      case VdraGroupEdit::kDelete:
        deleted.push_back(group.id);
        break;
      default:
        break;
    }
    platform::tracef("return string=%s\n", reply.c_str());
  }
  if (!deleted.empty()) {
    platform::trace("DeleteGroup\n");
    reply = VdraServiceClient::deletegroup(sessionId, deleted);
    platform::tracef("return string=%s\n", reply.c_str());
  }
}

}  // namespace Vdra
