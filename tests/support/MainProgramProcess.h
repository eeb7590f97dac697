#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace testing_support {

// The real main program, installed in a temporary folder and run as its user runs it: an install
// root ($VINDARA_HOME) with the settings files laid out below, temporary XDG folders, the
// offscreen platform, a folder of its own as its current folder, and the service address given.
// The user (registered at the service beforehand) is logged in by the program's automatic login,
// seeded the way the program keeps a remembered login in gen_config.ini.
//
// Laid out for capture without questions: both capture questions answer "Yes" without a window,
// the plug-in's help dialogs stay shut, and a page qualifies when it holds every keyword given.
// The program is watched from outside only (its files, its listening port, its standard error).
// One thread uses the object.
class MainProgramProcess {
 public:
  struct Setup {
    std::string serviceEndpoint;
    std::string user;
    std::string password;
    std::vector<std::string> keywords = {"Add to cart"};  // regular expressions, all must match
  };

  // Lays out the folders and files; does not start the program.
  explicit MainProgramProcess(const Setup& setup);
  ~MainProgramProcess();  // stops it when running
  MainProgramProcess(const MainProgramProcess&) = delete;
  MainProgramProcess& operator=(const MainProgramProcess&) = delete;

  // Starts it and waits until its listener listens and the automatic login has stored
  // LoggedStatus "True". False, with the program stopped, when that did not happen within
  // `patience` (the reason is in errorOutput()); also when another main program holds the
  // machine's instance lock all that time.
  bool start(std::chrono::milliseconds patience = std::chrono::seconds(30));
  // SIGTERM and wait; its exit status (-1 when it had to be killed or did not run).
  int stop();
  bool running();

  // The port its plug-in listener listens on (from detector_keywords.ini).
  std::uint16_t listenerPort() const { return listenerPort_; }
  std::filesystem::path home() const { return folder_ / "install"; }
  std::filesystem::path workFolder() const { return folder_ / "work"; }
  // $XDG_DATA_HOME: the user's own files (the search history) lie in Vindara/ there.
  std::filesystem::path dataHome() const { return folder_ / "xdg-data"; }
  // Everything it wrote to standard error (its trace lines) in its runs so far.
  std::string errorOutput() const;
  // VINDARA_HOME and the XDG folders, for a browser host that runs beside it.
  std::vector<std::string> environment() const;

 private:
  void writeKeywords() const;
  // Starts one run and waits for it as start() says, until `deadline`.
  bool launch(std::chrono::steady_clock::time_point deadline);

  TempFolder folder_{"vindara-main"};
  std::string serviceEndpoint_;
  std::uint16_t listenerPort_ = 0;
  std::vector<std::string> keywords_;
  int runs_ = 0;
  std::string note_;  // why start() gave up before the program ran, when it did
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace testing_support
