#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ScriptedModalHost.h"
#include "Updater/detail/VdraUpdaterDesktop.h"

namespace updater_testing {

using Version = std::array<std::uint16_t, 4>;

// The built stand-in for the main program (FakeMainProgram.cpp); it carries a version record.
std::filesystem::path fakeMainProgram();

// Copies `source` to `target` (mode 0755) with its version record rewritten to `version`.
void copyWithVersion(const std::filesystem::path& source, const std::filesystem::path& target,
                     const Version& version);

// Empties the install root of the test program.
void clearInstallRoot();

// The process ids that started.log under the install root lists so far.
std::vector<int> startedPids();

// Waits (up to 5 s) until started.log lists `count` processes; returns the list.
std::vector<int> waitForStarts(std::size_t count);

bool processRuns(int pid);

// Waits up to two seconds for `pid` to be gone or a zombie. A process whose end was just
// reported may still be on its way out for a moment before its state shows it.
bool processEnded(int pid);

using testing_support::environmentWithout;
using testing_support::ProgramResult;
using testing_support::runProgram;

// A desktop that records what the updater asks of it.
class FakeDesktop : public Vdra::UpdaterDesktop {
 public:
  bool opens = true;

  int opened = 0;
  std::vector<std::string> browserUrls;

  bool open() override {
    ++opened;
    return opens;
  }
  bool openInBrowser(const std::string& url) override {
    browserUrls.push_back(url);
    return true;
  }
};

// Answers the updater's dialogs through the window layer's scripted host, without a display:
// the restart dialog by clicking one of its buttons, message boxes with OK. Installed for its
// own life.
class ScriptedDialogs {
 public:
  enum class Answer { Restart, Later };
  Answer answer = Answer::Later;

  ScriptedDialogs();
  int dialogsShown() const { return host_.dialogsRun; }
  // Caption and text of each message box shown so far.
  std::vector<std::pair<std::string, std::string>> messages() const;
  const std::vector<platform::ui::MessageBoxRequest>& requests() const { return host_.messages; }

 private:
  testing_support::ScriptedModalHost host_;
};

}  // namespace updater_testing
