#pragma once

// Pieces for the listener's loopback tests: a plug-in client speaking the wire protocol, a
// recording Router task, a recording window side and a trace recorder.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraTask.h"
#include "engine/core/VdraWindowSide.h"

namespace listener_test {

using namespace std::chrono_literals;

// Waits on `cv` under `mutex` until `ready` holds or `timeout` passed; returns `ready()`.
bool waitUntil(std::mutex& mutex, std::condition_variable& cv, const std::function<bool()>& ready,
               std::chrono::milliseconds timeout = 10s);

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

// Task "Router" that keeps every capture context it is given. Gives back the connection
// references and the contexts it still holds when destroyed.
class FakeRouter : public Vdra::VdraTask {
 public:
  FakeRouter() : VdraTask("Router") {}
  ~FakeRouter() override;

  int init() override { return 0; }
  void processEvent(Vdra::VdraMessage* message) override;

  // Waits until `count` contexts arrived in all; false on time-out.
  bool waitForContexts(std::size_t count, std::chrono::milliseconds timeout = 10s);
  // The context that arrived `index`-th (kept by the router).
  Vdra::VdraContextMsg* context(std::size_t index);
  std::size_t received();

  // Gives the context's connection reference back as the real Router does.
  void giveBack(std::size_t index, bool sendReply);

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Vdra::VdraContextMsg*> contexts_;  // each holds a reference; guarded by mutex_
};

// The main window as the engine sees it, recording every call. With blockSends, send() waits until
// beginShutDown() as a busy window would.
class RecordingWindow : public Vdra::VdraWindowSide {
 public:
  struct Send {
    unsigned message;
    std::string text;  // wParam read as a zero-terminated text
    std::intptr_t lParam;
  };

  bool post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void restoreAndRaise() override;
  void showNotice(const std::string& text) override;
  void beginShutDown() override;

  void setBlockSends(bool block);
  // Waits until a send with this text arrived.
  bool waitForSend(const std::string& text, std::chrono::milliseconds timeout = 10s);
  std::vector<Send> sends();
  std::vector<std::string> notices();
  int raises();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Send> sends_;            // guarded by mutex_
  std::vector<std::string> notices_;   // guarded by mutex_
  int raises_ = 0;                     // guarded by mutex_
  bool blockSends_ = false;            // guarded by mutex_
  bool shutDown_ = false;              // guarded by mutex_
};

}  // namespace listener_test
