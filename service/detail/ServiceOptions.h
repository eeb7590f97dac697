#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vdrasvc {

// The command line of vindara-service.
struct ServiceOptions {
  static constexpr int kDefaultPort = 8090;
  static constexpr int kDefaultWorkers = 8;

  std::string address = "127.0.0.1";
  int port = kDefaultPort;
  std::filesystem::path database;  // default: defaultDatabase()
  int workers = kDefaultWorkers;
  bool help = false;
};

// "vindara-service/service.db" under the user's data folder ($XDG_DATA_HOME or ~/.local/share).
std::filesystem::path defaultDatabase();

// Reads --listen ADDRESS, --port N (0: any free port), --database FILE, --workers N (1 to 256)
// and --help, each also as --name=value. Returns the options, or sets `error` and returns none.
std::optional<ServiceOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error);

// The text that --help prints.
std::string usageText();

}  // namespace vdrasvc
