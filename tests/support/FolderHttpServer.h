#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A loopback HTTP server that serves the files of one folder to GET requests, one connection
// at a time, on a port of its own. "/updates/name" is answered with the file `folder`/name
// (any first path segment is the folder), anything else with 404. Stops in its destructor.
class FolderHttpServer {
 public:
  explicit FolderHttpServer(std::filesystem::path folder);
  ~FolderHttpServer();
  FolderHttpServer(const FolderHttpServer&) = delete;
  FolderHttpServer& operator=(const FolderHttpServer&) = delete;

  // "http://127.0.0.1:<port>/updates".
  std::string baseUrl() const;
  int port() const { return port_; }

  // The request paths received so far, in order.
  std::vector<std::string> requests() const;

 private:
  void serve();
  void answer(int connection);

  std::filesystem::path folder_;
  int listener_ = -1;
  int wakePipe_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace testing_support
