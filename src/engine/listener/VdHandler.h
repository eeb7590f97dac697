#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/listener/detail/VdBufferBudget.h"
#include "platform/net/ListenSocket.h"
#include "platform/net/SocketHandler.h"

namespace Vdra {

class VdraTask;
class VdPageTextPool;

// The plug-in listener's socket handler: the listening socket on the loopback address and every
// plug-in connection, served by the Collector thread's loop. Owned by the Collector task; only
// requestStop() and the limits' setters may be called from another thread.
//
// It bounds what peers can hold: the bytes all connections buffer share one budget; a connection
// that stops sending in the middle of a message is closed after a silence limit; and at the
// connection limit a new connection evicts the longest silent one that never completed a
// message. Connections that completed a message are never closed for idling: the plug-in keeps
// its connection open between pages.
class VdHandler : public platform::net::SocketHandler {
 public:
  static constexpr int kBacklog = 20;
  static constexpr std::chrono::milliseconds kDefaultSilenceLimit = std::chrono::seconds(60);

  // `router` (may be null) is handed to every connection.
  explicit VdHandler(VdraTask* router);
  // Deletes the connections while the budget they were charged to still exists.
  ~VdHandler() override { closeAll(); }

  // Creates the listening socket for plug-in connections on 127.0.0.1:`port` (0: any free port)
  // and adds it. Returns false when the port is out of range or binding or listening failed.
  bool listen(int port);

  // The port listened on; 0 before listen().
  std::uint16_t listenPort() const { return listener_ != nullptr ? listener_->localPort() : 0; }

  // Serves the sockets, waiting at most a second at a time, until requestStop().
  void runLoop();

  // Ends runLoop() soon. Any thread.
  void requestStop();

  VdraTask* router() const { return router_; }

  // The budget of the bytes all connections buffer together.
  VdBufferBudget& budget() { return budget_; }

  // How long a connection may stay silent in the middle of a message. Any thread.
  void setSilenceLimit(std::chrono::milliseconds limit) { silenceLimit_.store(limit.count()); }
  std::chrono::milliseconds silenceLimit() const { return std::chrono::milliseconds(silenceLimit_.load()); }

  bool makeRoom() override;

 private:
  // Closes the connections that have been silent in the middle of a message for the silence
  // limit; returns how long the loop may wait before the next one can reach it.
  std::chrono::milliseconds closeSilent();

  VdraTask* router_;
  std::atomic<bool> stop_{false};
  platform::net::ListenSocket* listener_ = nullptr;  // owned by the handler's socket set
  VdBufferBudget budget_;
  // Page texts of finished contexts, kept for the next pages' copies (at most 32 MiB,
  // whatever peers send); shared with the connections and their contexts.
  std::shared_ptr<VdPageTextPool> pageTexts_;
  std::atomic<std::chrono::milliseconds::rep> silenceLimit_{kDefaultSilenceLimit.count()};
};

// Reads the port from detector_keywords.ini (8888 when it holds none), writes it to
// detector_port.ini and makes `handler` listen on it. When that fails, writes "Bind 8888 failed"
// to standard output and ends the process with exit code -1.
void createDetectorListener(VdHandler& handler);

}  // namespace Vdra
