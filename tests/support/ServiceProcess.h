#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace testing_support {

// A running vindara-service on a free loopback port with a database in a temporary folder.
// Starting waits until the service listens; the destructor stops it with SIGTERM and waits
// for it. Its standard output and error go to files in the folder. Extra arguments come after
// the defaults, so they win (for example "--workers", "8").
class ServiceProcess {
 public:
  // Called with the database file before the service starts, to fill it (the service migrates
  // an existing file as it does any other).
  using PrepareDatabase = std::function<void(const std::filesystem::path& database)>;

  explicit ServiceProcess(std::vector<std::string> extraArguments = {}, const PrepareDatabase& prepare = {});
  ~ServiceProcess();
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  int port() const { return port_; }
  std::string endpoint() const;
  const std::filesystem::path& database() const { return database_; }
  // Sends SIGTERM and waits. Returns the exit status (-1 when it did not exit normally).
  int stop();
  // Ends the service at once with SIGKILL, as a crash would, and waits for it.
  void kill();
  // The running service's process id (-1 once it ended).
  pid_t pid() const { return pid_; }
  std::string errorOutput() const;
  std::string standardOutput() const;

 private:
  TempFolder folder_{"vindara-service"};
  std::filesystem::path database_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testing_support
