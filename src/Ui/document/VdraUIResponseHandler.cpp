#include "Ui/document/detail/VdraUIResponseHandler.h"

#include "Ui/document/CVindarauiDoc.h"
#include "engine/request/VdraUIReqHandler.h"

VdraUIResponseHandler::~VdraUIResponseHandler() { Vdra::releaseUIRequestHandler(this); }

void VdraUIResponseHandler::onSearchResults(std::int32_t requestId,
                                            const std::vector<Vdra::VdraProductRecord>& records,
                                            const std::vector<Vdra::VdraWordCount>& words,
                                            std::int32_t totalRows) {
  receiver_.postCall([document = document_, requestId, records, words, totalRows] {
    document->SetSearchResults(requestId, records, words, totalRows);
  });
}

void VdraUIResponseHandler::onStats(const std::map<std::string, std::string>& stats) {
  receiver_.postCall([document = document_, stats] { document->SetStatistics(stats); });
}

void VdraUIResponseHandler::onLeaderBoard(const std::map<std::string, std::string>& board) {
  receiver_.postCall([document = document_, board] { document->SetLeaderBoardStatistics(board); });
}

void VdraUIResponseHandler::onMyGroups(const std::vector<Vdra::VdraGroupRecord>& groups) {
  receiver_.postCall([document = document_, groups] { document->SetMyGroups(groups); });
}
