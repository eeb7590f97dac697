// The entry point of the user interface's benchmarks: the toolkit on its offscreen platform with
// the tests' fake tray icon, and the program's folders in a temporary home, so that no run
// touches the user's files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "TempFolder.h"
#include "TrayIconFake.h"
#include "platform/ui/Application.h"
#include "platform/ui/TrayIcon.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing_support::TempFolder home("vindara-bench");
  setenv("VINDARA_HOME", (home / "install").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  platform::ui::Application app(argc, argv);
  platform::ui::setTrayIconFactory([] { return std::make_unique<testing_support::TrayIconFake>(); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
