#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The bytes of an HTTP/1.1 answer: "HTTP/1.1 <status>", `headers` in order, Content-Length and
// "Connection: close", then `body`.
std::string httpMessage(const std::string& status, const HttpHeaders& headers, const std::string& body);

// The HTTP server that every test and benchmark runs on a loopback address (127.0.0.1 unless
// another of 127.0.0.0/8 is given, so that several servers can be several hosts), on a port of
// the system's choosing. One thread of its own accepts one connection at a time, reads one request (the head
// up to the empty line, then Content-Length bytes of body), records it and does what the handler
// says: answer and close, close unanswered, or hold the connection open unanswered until the
// server stops. A request that does not arrive whole (the peer closes, or sends nothing for five
// seconds) is neither recorded nor answered. Requests are taken as sent, so the server also
// plays an HTTP proxy: the target is then an absolute address.
//
// The handler runs on the server's thread; setHandler() and the accessors may be called from
// any thread. Stops, and closes held connections, in its destructor.
class LoopbackServer {
 public:
  struct Request {
    std::string raw;  // every byte received, head and body, for byte-exact checks
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };
  struct Response {
    int status = 200;
    std::string body;
    HttpHeaders headers;  // sent before Content-Length
  };
  // What becomes of a connection once its request was read.
  class Reply {
   public:
    // The response's bytes, then the connection is closed.
    Reply(const Response& response);  // NOLINT(google-explicit-constructor): the usual reply
    // `raw` as it is, even when it is no valid HTTP.
    static Reply bytes(std::string raw);
    static Reply close();
    static Reply hold();

   private:
    friend class LoopbackServer;
    enum class Kind { Send, Close, Hold };
    Reply(Kind kind, std::string bytes) : kind_(kind), bytes_(std::move(bytes)) {}
    Kind kind_;
    std::string bytes_;
  };
  using Handler = std::function<Reply(const Request& request)>;

  explicit LoopbackServer(Handler handler, std::string address = "127.0.0.1");
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Takes effect from the next request on.
  void setHandler(Handler handler);

  std::uint16_t port() const { return port_; }
  // "http://<address>:<port>" followed by `path`.
  std::string url(const std::string& path = "") const;

  // The requests read so far, in order.
  std::vector<Request> requests() const;

 private:
  void serve();
  bool readRequest(int connection, Request& request) const;
  void reply(int connection, const Reply& reply);

  std::string address_;
  int listener_ = -1;
  int wakePipe_[2] = {-1, -1};  // written once by the destructor: the thread ends
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  Handler handler_;                // guarded by mutex_
  std::vector<Request> requests_;  // guarded by mutex_
  std::vector<int> held_;          // used by the server's thread only, closed by the destructor
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (taken from the system once, then released).
std::uint16_t closedPort();

}  // namespace testing_support
