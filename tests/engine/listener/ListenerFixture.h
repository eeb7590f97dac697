#pragma once

// Pieces for the listener's loopback tests: a plug-in client speaking the wire protocol, a
// recording Router task, the fake window side and a trace recorder.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "FakeRouter.h"
#include "FakeWindowSide.h"
#include "Waiting.h"

namespace listener_test {

using engine_test::FakeRouter;
using testing_support::FakeWindowSide;

using namespace std::chrono_literals;

using engine_test::waitUntil;

// A blocking TCP client on 127.0.0.1, as the plug-in is. Reads time out after a few seconds.
class PluginClient {
 public:
  explicit PluginClient(std::uint16_t port);
  ~PluginClient();
  PluginClient(const PluginClient&) = delete;
  PluginClient& operator=(const PluginClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  // Writes all bytes.
  void send(const std::string& bytes);
  void sendMessage(const std::string& command, std::uint16_t number, const std::string& body);
  // Reads exactly `count` bytes; fewer when the connection ends or the read times out.
  std::string read(std::size_t count);
  // True when nothing arrives (and the connection stays open) for `wait`.
  bool quietFor(std::chrono::milliseconds wait);
  // True when the main program closes the connection within a few seconds without sending more.
  bool closedByPeer();
  void close();
  // Ends the sending side only (the main program reads the end); the socket stays open.
  void shutdownSending();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// The lines of the debug dump stream while it lives.
class TraceLog {
 public:
  TraceLog();
  ~TraceLog();
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  bool waitFor(const std::string& line, std::chrono::milliseconds timeout = 10s);
  // Waits until any of `lines` was written.
  bool waitForAny(const std::vector<std::string>& lines, std::chrono::milliseconds timeout = 10s);
  int count(const std::string& line);
  std::vector<std::string> lines();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;  // guarded by mutex_
};

}  // namespace listener_test
