#include "MainProgramProcess.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "LoopbackServer.h"
#include "ServiceEndpoint.h"
#include "Util/ARACrypt.h"
#include "Util/ConfigFile.h"
#include "platform/core/LockFile.h"
#include "platform/core/Settings.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr const char kInstanceLock[] = "Global\\{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void writeSettings(const std::filesystem::path& file,
                   const std::vector<std::pair<std::string, std::string>>& entries) {
  std::filesystem::create_directories(file.parent_path());
  util::ConfigFile settings(file.string());
  for (const auto& [key, value] : entries) settings.set(key, value);
  settings.save();
}

// Whether something listens on 127.0.0.1:`port`, read from the kernel's socket table.
bool listensOn(std::uint16_t port) {
  std::ifstream table("/proc/net/tcp");
  char wanted[32];
  std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (local == wanted && state == "0A") return true;
  }
  return false;
}

}  // namespace

MainProgramProcess::MainProgramProcess(const Setup& setup)
    : serviceEndpoint_(setup.serviceEndpoint), listenerPort_(closedPort()) {
  const std::filesystem::path data = home() / "data";
  std::filesystem::create_directories(workFolder());
  std::filesystem::create_directories(dataHome());
  std::filesystem::create_directories(folder_ / "xdg-config");
  std::filesystem::create_directories(folder_ / "xdg-cache");

  const std::string phrase = platform::setting(platform::Setting::LoginPassPhrase);
  writeSettings(data / "gen_config.ini",
                {{"/LastLogin", setup.user},
                 {"/LastLoginP", util::encipherForStorage(phrase.c_str(), setup.password)},
                 {"/AutoLastLogin", "TRUE"}});
  writeSettings(data / "startup_config.ini", {{"/firsttime", "1"}});
  writeSettings(data / "proxy_config.ini", {{"/proxyconfig", "0"}});
  writeSettings(data / "popup_config.ini", {{"/TEMPLATE_GENERATION_show", "No"},
                                            {"/TEMPLATE_GENERATION_default", "Yes"},
                                            {"/CONTENT_STORE_show", "No"},
                                            {"/CONTENT_STORE_default", "Yes"}});
  writeSettings(data / "help_config.ini",
                {{"/launchVal", "0"}, {"/alertVal", "0"}, {"/captureVal", "0"}, {"/default_open", "0"}});

  keywords_ = setup.keywords;
  writeKeywords();
}

// A file with sections, which the settings store reads but does not write.
void MainProgramProcess::writeKeywords() const {
  std::string text = "[detector_port]\nport=" + std::to_string(listenerPort_) +
                     "\n[keys]\nmatch=" + std::to_string(keywords_.size()) +
                     "\nnumber=" + std::to_string(keywords_.size()) + "\n";
  for (std::size_t i = 0; i < keywords_.size(); ++i) {
    text += "key" + std::to_string(i + 1) + "=" + keywords_[i] + "\n";
  }
  writeFile(home() / "detector_keywords.ini", text);
}

MainProgramProcess::~MainProgramProcess() { stop(); }

std::vector<std::string> MainProgramProcess::environment() const {
  return {"VINDARA_HOME=" + home().string(), "XDG_DATA_HOME=" + dataHome().string(),
          "XDG_CONFIG_HOME=" + (folder_ / "xdg-config").string(),
          "XDG_CACHE_HOME=" + (folder_ / "xdg-cache").string()};
}

bool MainProgramProcess::start(std::chrono::milliseconds patience) {
  if (running()) return true;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // One main program per machine: wait for one that another test may be running to end.
  while (!platform::LockFile(kInstanceLock).held()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      note_ = "another main program held the machine's instance lock all the time\n";
      return false;
    }
    std::this_thread::sleep_for(100ms);
  }
  // The first start may find its free port taken meanwhile by another program: it then tries
  // another one. Later starts keep the port, which a browser host may already point at.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (launch(deadline)) return true;
    if (runs_ > 1 ||
        !contains(readFile(folder_ / ("stdout-" + std::to_string(runs_) + ".txt")), "Bind 8888 failed")) {
      return false;
    }
    listenerPort_ = closedPort();
    writeKeywords();
  }
  return false;
}

bool MainProgramProcess::launch(std::chrono::steady_clock::time_point deadline) {
  // A stale "True" of an earlier run must not pass for this run's login.
  const std::filesystem::path genConfig = home() / "data" / "gen_config.ini";
  {
    util::ConfigFile settings(genConfig.string());
    settings.set("/LoggedStatus", "");
    settings.save();
  }

  std::vector<std::string> environment = this->environment();
  environment.insert(environment.end(),
                     {"QT_QPA_PLATFORM=offscreen", "VDRA_SERVICE_ENDPOINT=" + serviceEndpoint_,
                      "VDRA_UPDATE_BASE_URL=" + unreachableEndpoint(), "http_proxy=", "https_proxy=",
                      "HTTP_PROXY=", "HTTPS_PROXY=", "all_proxy=", "ALL_PROXY="});
  const int run = ++runs_;
  process_ = std::make_unique<ChildProcess>(
      ChildProcess::Options{{VINDARA_MAIN_BINARY},
                            environment,
                            workFolder(),
                            folder_ / ("stdout-" + std::to_string(run) + ".txt"),
                            folder_ / ("stderr-" + std::to_string(run) + ".txt")});

  while (std::chrono::steady_clock::now() < deadline) {
    if (!process_->running()) return false;
    if (listensOn(listenerPort_) &&
        util::ConfigFile(genConfig.string()).getOr("", "LoggedStatus", "").toString() == "True") {
      return true;
    }
    std::this_thread::sleep_for(50ms);
  }
  stop();
  return false;
}

int MainProgramProcess::stop() {
  if (!process_) return -1;
  const int status = process_->stop(std::chrono::seconds(15));
  process_.reset();
  return status;
}

bool MainProgramProcess::running() { return process_ && process_->running(); }

std::string MainProgramProcess::errorOutput() const {
  std::string text = note_;
  for (int run = 1; run <= runs_; ++run)
    text += readFile(folder_ / ("stderr-" + std::to_string(run) + ".txt"));
  return text;
}

}  // namespace testing_support
