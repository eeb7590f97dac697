#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace testing_support {

// A small web site on a loopback address of its own (127.0.0.2, 127.0.0.3, ...), so that each
// site is its own host to a program that keys anything by host. It serves the documents it was
// given, by path (a query is ignored), with their Content-Type; any other path gets 404.
//
// A path can be held: its answer waits until the test releases it, so a scripted visit of it
// becomes a point where the test acts while the visitor waits.
//
// Documents may be added or replaced from any thread while the site serves; requests are
// answered one at a time on the server's own thread. Stops with the object.
class HttpSite {
 public:
  explicit HttpSite(const std::string& address);
  ~HttpSite();  // releases held paths
  HttpSite(const HttpSite&) = delete;
  HttpSite& operator=(const HttpSite&) = delete;

  void add(const std::string& path, const std::string& contentType, std::string body);

  // Answers to `path` wait from now on until release(path), at most a minute each.
  void hold(const std::string& path);
  void release(const std::string& path);
  // Waits at most `patience` until `path` was asked for; true when it was.
  bool waitForRequest(const std::string& path, std::chrono::milliseconds patience);

  // "<address>:<port>": the host part of the site's addresses.
  std::string host() const;
  // "http://<address>:<port>" followed by `path`.
  std::string url(const std::string& path) const { return server_.url(path); }
  // The paths asked for so far, in order (also those answered 404).
  std::vector<std::string> requestedPaths() const;

 private:
  struct Document {
    std::string contentType;
    std::string body;
  };
  LoopbackServer::Reply serve(const LoopbackServer::Request& request);

  std::string address_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Document> documents_;  // guarded by mutex_
  std::set<std::string> held_;                 // guarded by mutex_
  std::multiset<std::string> asked_;           // guarded by mutex_
  LoopbackServer server_;                      // last: stops before the documents go
};

}  // namespace testing_support
