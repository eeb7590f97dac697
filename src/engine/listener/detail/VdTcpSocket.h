#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/listener/VdWireReader.h"
#include "platform/net/TcpSocket.h"

namespace Vdra {

class VdraTask;
class VdraSocketHelper;
class VdBufferBudget;
class VdPageTextPool;

// One plug-in connection (one browser window). Lives in the listener's handler on the Collector
// thread, which greets the peer, reassembles its messages and hands each complete one to the
// intake. The Router thread reaches it only through its VdraSocketHelper (IsPageValid, under the
// helper's mutex).
//
// What a connection buffers is charged to the listener's budget from each header on; a message
// that would pass it closes the connection. The handler closes connections that stall in the
// middle of a message and, at the connection limit, evicts the longest silent one that never
// completed a message; for that it reads lastByteAt(), midMessage() and completedAMessage().
class VdTcpSocket : public platform::net::TcpSocket, private VdWireReader::Sink {
 public:
  using Clock = std::chrono::steady_clock;

  // Bytes taken from the connection by one receive.
  static constexpr std::size_t kReadPiece = 16400;

  // `budget` (may be null: nothing is charged) must outlive the connection. The contexts made
  // from the connection's pages take their page texts from `pageTexts` (may be null: plain copies).
  VdTcpSocket(int fd, VdraTask* router, VdBufferBudget* budget = nullptr,
              std::shared_ptr<VdPageTextPool> pageTexts = nullptr);
  ~VdTcpSocket() override;

  // Sends the greeting to a connection just accepted.
  void onAccept() override;
  void OnRead();
  void OnDelete();

  // True while the connection is open and `number` is its current page. Router thread, under the
  // helper's mutex (the helper sends the capture reply itself, through its descriptor copy).
  bool IsPageValid(std::uint16_t number);

  VdraSocketHelper* socketHelper() const { return helper_; }
  VdraTask* router() const { return router_; }
  const std::shared_ptr<VdPageTextPool>& pageTexts() const { return pageTexts_; }

  // When the last byte arrived (the accept, before any). Collector thread.
  Clock::time_point lastByteAt() const { return lastByteAt_; }
  // True when part of a message (header or body) arrived and the rest has not. Collector thread.
  bool midMessage() const { return received_ != nextMessageAt_; }
  // True once any message was complete: the peer speaks the protocol. Collector thread.
  bool completedAMessage() const { return completed_; }
  // Ends the connection from this side with `reason` in the trace: the helper is told, the handler
  // closes and deletes it after the current round. Collector thread.
  void closeFor(const char* reason);

  // The message fields, Collector thread only.
  std::string pageHtml;         // of the PAGE being received or last received
  std::string pageUrl;          // of the PAGE being received or last received (a TMPL may replace it)
  std::string tmplText;         // body of the TMPL being received or last received
  std::string srchText;         // body of the SRCH being received or last received
  std::uint16_t dateRange = 0;  // number of the last SRCH header

  // Number of the last header whose command was not SRCH. Written by the Collector thread, read
  // by the Router thread.
  std::uint16_t pageNumber() const { return pageNumber_.load(std::memory_order_acquire); }

 private:
  enum class Body { Page, Template, Search, Other };

  void onRead() override { OnRead(); }
  void onDelete() override { OnDelete(); }

  void onHeader(const VdWireHeader& header) override;
  void onBody(std::string_view piece) override;
  void onMessage(const VdWireHeader& header) override;

  // The field that the current body's next bytes can be received into directly, or null when
  // they must go through the reader (no body, a page's address line, an ignored command).
  std::string* bodyField();
  // Writes `piece` into the field being received, after what arrived of the body so far.
  void place(std::string_view piece);
  // The field being received ends where the body's bytes end.
  void endField();

  // Tells the helper once that the connection goes away.
  void leaveHelper();
  // Ends the connection from this side: the helper is told, the handler closes and deletes it.
  void closeConnection();
  // Charges the budget with what the fields hold plus `coming` bytes; false when refused.
  bool charge(std::size_t coming);

  VdraTask* router_;
  VdraSocketHelper* helper_;  // null once told that the connection is gone
  VdBufferBudget* budget_;
  std::shared_ptr<VdPageTextPool> pageTexts_;
  std::size_t charged_ = 0;  // this connection's part of the budget's total
  std::atomic<std::uint16_t> pageNumber_{0};
  VdWireReader reader_;
  Body body_ = Body::Other;
  // The field the current body fills, and how many of its bytes are the body's so far. Until the
  // body ends the field may hold more: bytes of the last message, overwritten as the new ones come
  // (so that no zeros are written ahead of each receive), cut off by endField().
  std::string* receiving_ = nullptr;
  std::size_t filled_ = 0;
  bool urlComplete_ = false;  // the PAGE body's first line feed was seen
  bool refused_ = false;      // a header passed the budget: nothing more is taken
  bool completed_ = false;
  Clock::time_point lastByteAt_ = Clock::now();
  // Stream offsets: bytes received in all, and where the next message's header starts (the end
  // of the last header's message). They differ exactly while a message is incomplete.
  std::uint64_t received_ = 0;
  std::uint64_t nextMessageAt_ = 0;
};

}  // namespace Vdra
