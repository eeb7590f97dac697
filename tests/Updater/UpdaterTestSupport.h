#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Updater/VdraRestartMessageBox.h"
#include "Updater/VdraUpdaterDesktop.h"

namespace updater_testing {

using Version = std::array<std::uint16_t, 4>;

// The built stand-in for the main program (FakeMainProgram.cpp); it carries a version record.
std::filesystem::path fakeMainProgram();

// Copies `source` to `target` (mode 0755) with its version record rewritten to `version`.
void copyWithVersion(const std::filesystem::path& source, const std::filesystem::path& target, const Version& version);

// Empties the install root of the test program.
void clearInstallRoot();

// The process ids that started.log under the install root lists so far.
std::vector<int> startedPids();

// Waits (up to 5 s) until started.log lists `count` processes; returns the list.
std::vector<int> waitForStarts(std::size_t count);

bool processRuns(int pid);

// A desktop that records what the updater shows and answers the restart dialog as told.
class FakeDesktop : public Vdra::UpdaterDesktop {
 public:
  enum class Answer { Restart, Later };

  bool opens = true;
  Answer answer = Answer::Later;

  int opened = 0;
  int dialogsShown = 0;
  std::vector<std::pair<std::string, std::string>> messages;  // caption, text
  std::vector<std::string> browserUrls;

  bool open() override {
    ++opened;
    return opens;
  }
  void showInformation(const std::string& caption, const std::string& text) override {
    messages.emplace_back(caption, text);
  }
  void runModal(Vdra::VdraRestartMessageBox& box) override;
  bool openInBrowser(const std::string& url) override {
    browserUrls.push_back(url);
    return true;
  }
};

}  // namespace updater_testing
