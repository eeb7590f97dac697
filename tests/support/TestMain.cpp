// Every test program starts here. Before any test runs, the install root and the user's data
// folder are pointed at a temporary folder of this run, so no test can touch a real user's files.
#include <gmock/gmock.h>

#include <cstdlib>

#include "TempFolder.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing_support::TempFolder home("vindara-home");
  std::filesystem::create_directories(home / "install");
  std::filesystem::create_directories(home / "xdg-data");
  setenv("VINDARA_HOME", (home / "install").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "xdg-data").c_str(), 1);
  setenv("HOME", home.path().c_str(), 1);
  return RUN_ALL_TESTS();
}
