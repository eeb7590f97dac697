// vindara-testbrowser: the plug-in library in one browser window of the test host, visiting one
// page file. It opens the bar, visits the page (its address is the file's path), lets the
// bar's timers run for the given virtual time, waits the given real time for the main
// program's replies, closes the window and prints what reached the host on standard output.
// The plug-in's own trace lines go to standard error.
//
//   vindara-testbrowser <library> <page file> [virtual ms = 2000] [wait ms = 500]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "browser/TestHost.h"

namespace {

// The bar's class id in the plug-in library.
constexpr auto kBarClassId = platform::com::guidOf("{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}");

int fail(const std::string& message) {
  std::cerr << "vindara-testbrowser: " << message << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vindara::testing::browser;
  if (argc < 3 || argc > 5) {
    return fail("usage: vindara-testbrowser <library> <page file> [virtual ms] [wait ms]");
  }
  const long virtualMs = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 2000;
  const long waitMs = argc > 4 ? std::strtol(argv[4], nullptr, 10) : 500;
  if (virtualMs < 0 || waitMs < 0) return fail("times must not be negative");

  TestHost host(argv[1]);
  if (!host.library().loaded()) return fail(host.library().error());
  bool ok = false;
  const std::filesystem::path pageFile = std::filesystem::absolute(argv[2]);
  Page page{"file://" + pageFile.string(), readWholeFile(pageFile, &ok), {}};
  if (!ok) return fail("cannot read " + pageFile.string());

  std::unique_ptr<TestBrowser> window = host.openWindow("window");
  if (platform::com::failed(window->showBrowserBar(kBarClassId, true)))
    return fail("the library offers no bar");
  window->navigate(page);
  window->advanceClock(static_cast<std::uint32_t>(virtualMs));
  // Real time for socket replies: whatever arrives is delivered on the window's thread.
  std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
  window->settle();
  window->close();
  for (const std::string& line : window->record().lines()) std::cout << line << "\n";
  return 0;
}
