#pragma once

#include <atomic>
#include <cstdint>

#include "platform/net/ListenSocket.h"
#include "platform/net/SocketHandler.h"

namespace Vdra {

class VdraTask;

// The plug-in listener's socket handler: the listening socket on the loopback address and every
// plug-in connection, served by the Collector thread's loop. Owned by the Collector task; only
// requestStop() may be called from another thread.
class VdHandler : public platform::net::SocketHandler {
 public:
  static constexpr int kBacklog = 20;

  // `router` (may be null) is handed to every connection.
  explicit VdHandler(VdraTask* router) : router_(router) {}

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

 private:
  VdraTask* router_;
  std::atomic<bool> stop_{false};
  platform::net::ListenSocket* listener_ = nullptr;  // owned by the handler's socket set
};

// Reads the port from detector_keywords.ini (8888 when it holds none), writes it to
// detector_port.ini and makes `handler` listen on it. When that fails, writes "Bind 8888 failed"
// to standard output and ends the process with exit code -1.
void createDetectorListener(VdHandler& handler);

}  // namespace Vdra
