#include "UpdaterTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "TempFolder.h"
#include "Updater/detail/VdraRestartMessageBox.h"
#include "platform/core/Paths.h"

extern char** environ;

namespace updater_testing {

namespace fs = std::filesystem;

fs::path fakeMainProgram() { return VINDARA_FAKE_MAIN_PROGRAM; }

void copyWithVersion(const fs::path& source, const fs::path& target, const Version& version) {
  std::string bytes = testing_support::readFile(source);
  // The record: name size 8, description size 8, type 1, "Vindara\0", then the four parts.
  const char header[] = "\x08\0\0\0\x08\0\0\0\x01\0\0\0Vindara";
  const std::size_t at = bytes.find(std::string(header, sizeof header));
  if (at == std::string::npos) throw std::runtime_error("no version record in " + source.string());
  std::memcpy(bytes.data() + at + sizeof header, version.data(), 8);
  fs::remove(target);
  testing_support::writeFile(target, bytes);
  fs::permissions(target, fs::perms(0755));
}

void clearInstallRoot() {
  const fs::path root = platform::installRoot();
  for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
}

std::vector<int> startedPids() {
  std::ifstream log(platform::installRoot() / "started.log");
  std::vector<int> pids;
  for (int pid = 0; log >> pid;) pids.push_back(pid);
  return pids;
}

std::vector<int> waitForStarts(std::size_t count) {
  for (int i = 0; i < 500; ++i) {
    if (auto pids = startedPids(); pids.size() >= count) return pids;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return startedPids();
}

bool processRuns(int pid) {
  // A zombie still answers kill(); its state letter tells.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

bool processEnded(int pid) {
  // While a process is on its way out, a read of its state can fail for a moment before the
  // state shows it running again and then gone: only two "not running" in a row count.
  bool seenOnce = false;
  for (int i = 0; i < 200; ++i) {
    const bool runs = processRuns(pid);
    if (!runs && seenOnce) return true;
    seenOnce = !runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

ScriptedDialogs::ScriptedDialogs() {
  host_.dialogScript = [this](platform::ui::Dialog& dialog) {
    const int id = answer == Answer::Restart ? Vdra::VdraRestartMessageBox::kRestartButtonId
                                             : Vdra::VdraRestartMessageBox::kLaterButtonId;
    if (auto* button = dynamic_cast<platform::ui::Button*>(testing_support::findControl(dialog, id)))
      button->click();
    return -1;  // the dialog ends itself
  };
}

std::vector<std::pair<std::string, std::string>> ScriptedDialogs::messages() const {
  std::vector<std::pair<std::string, std::string>> shown;
  for (const auto& request : host_.messages) shown.emplace_back(request.caption, request.text);
  return shown;
}

}  // namespace updater_testing
