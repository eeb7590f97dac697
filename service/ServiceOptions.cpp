#include "detail/ServiceOptions.h"

#include <charconv>

#include "platform/core/Paths.h"

namespace vdrasvc {
namespace {

bool readNumber(const std::string& text, int low, int high, int& value) {
  int parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace

std::filesystem::path defaultDatabase() {
  return platform::appDataFolder() / "vindara-service" / "service.db";
}

std::string usageText() {
  return "Usage: vindara-service [options]\n"
         "Serves the Vindara online service over HTTP (SOAP) at /cgi-bin/varaveravudiv.cgi.\n"
         "\n"
         "  --listen ADDRESS   address to listen on (default 127.0.0.1)\n"
         "  --port N           port to listen on (default 8090; 0 picks a free port)\n"
         "  --database FILE    SQLite database (default $XDG_DATA_HOME/vindara-service/"
         "service.db)\n"
         "  --workers N        worker threads, 1 to 256 (default 8)\n"
         "  --help             show this text\n"
         "\n"
         "Stops cleanly on SIGINT or SIGTERM.\n";
}

std::optional<ServiceOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
  ServiceOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name != "--listen" && name != "--port" && name != "--database" && name != "--workers") {
      error = "unknown option: " + name;
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= arguments.size()) {
        error = "missing value for " + name;
        return std::nullopt;
      }
      value = arguments[++i];
    }
    if (name == "--listen") {
      if (value->empty()) {
        error = "empty address";
        return std::nullopt;
      }
      options.address = *value;
    } else if (name == "--port") {
      if (!readNumber(*value, 0, 65535, options.port)) {
        error = "bad port: " + *value;
        return std::nullopt;
      }
    } else if (name == "--database") {
      if (value->empty()) {
        error = "empty database file name";
        return std::nullopt;
      }
      options.database = *value;
    } else {
      if (!readNumber(*value, 1, 256, options.workers)) {
        error = "bad worker count: " + *value;
        return std::nullopt;
      }
    }
  }
  if (options.database.empty()) options.database = defaultDatabase();
  return options;
}

}  // namespace vdrasvc
