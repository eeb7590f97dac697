#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e_test {

// A tap on the wire between the plug-in and the main program's listener: it listens on a free
// port of 127.0.0.1 in the listener's place and relays each connection, byte for byte both ways,
// to the listener's port, keeping what each side sent. The test points the browser host at the
// tap. A connection the listener refuses is closed at once.
//
// One thread of its own relays; the accessors may be called from any thread. Stops with the
// object.
class WireTap {
 public:
  explicit WireTap(std::uint16_t listenerPort);
  ~WireTap();
  WireTap(const WireTap&) = delete;
  WireTap& operator=(const WireTap&) = delete;

  std::uint16_t port() const { return port_; }

  // One message of the plug-in, read off the wire by its header.
  struct Message {
    std::string command;
    unsigned number = 0;
    std::string body;
  };
  // The plug-in's complete messages, connection after connection.
  std::vector<Message> messages() const;
  // What the main program sent on each connection, greeting included.
  std::vector<std::string> answers() const;

 private:
  struct Connection {
    int plugin = -1;
    int listener = -1;
    std::string fromPlugin;
    std::string fromListener;
  };
  void run();
  bool pump(int from, int to, std::string& record);

  std::uint16_t listenerPort_;
  std::uint16_t port_ = 0;
  int socket_ = -1;
  int wake_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> connections_;  // guarded by mutex_ (records); fds: thread only
  std::thread thread_;
};

}  // namespace e2e_test
