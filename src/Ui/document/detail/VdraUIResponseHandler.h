#pragma once

#include "engine/request/VdraUIResponseInterface.h"
#include "platform/ui/WindowHandle.h"

class CVindarauiDoc;

// The document's side of the request layer. The Search task calls it on its own thread; each
// answer is copied into a call queued for the document's receiver window, which stores it and
// notifies the windows on the GUI thread. So the Search task never waits for the GUI thread, and
// an answer that arrives after the receiver went (or once shut-down began) is dropped unrun.
// Owned by the document; it goes only after the engine has stopped, and then tells the request
// layer to forget it.
class VdraUIResponseHandler final : public Vdra::VdraUIResponseInterface {
 public:
  VdraUIResponseHandler(CVindarauiDoc& document, platform::ui::WindowHandle receiver)
      : document_(&document), receiver_(std::move(receiver)) {}
  ~VdraUIResponseHandler() override;
  VdraUIResponseHandler(const VdraUIResponseHandler&) = delete;
  VdraUIResponseHandler& operator=(const VdraUIResponseHandler&) = delete;

  void onSearchResults(std::int32_t requestId, const std::vector<Vdra::VdraProductRecord>& records,
                       const std::vector<Vdra::VdraWordCount>& words, std::int32_t totalRows) override;
  void onStats(const std::map<std::string, std::string>& stats) override;
  void onLeaderBoard(const std::map<std::string, std::string>& board) override;
  void onMyGroups(const std::vector<Vdra::VdraGroupRecord>& groups) override;

 private:
  CVindarauiDoc* const document_;
  const platform::ui::WindowHandle receiver_;
};
