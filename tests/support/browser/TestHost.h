#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "browser/FdWatcher.h"
#include "browser/PluginLibrary.h"
#include "browser/TestBrowser.h"

// The project's browser host for tests: loads one plug-in library and opens browser windows
// (TestBrowser), each on its own thread, sharing the library, the socket watcher and the
// window ids. Made and destroyed by the test thread; close the windows before the host goes.
namespace vindara::testing::browser {

class TestHost {
 public:
  explicit TestHost(const std::filesystem::path& library);

  PluginLibrary& library() { return library_; }
  FdWatcher& watcher() { return watcher_; }
  std::unique_ptr<TestBrowser> openWindow(std::string name);
  browser::WindowId newWindowId() { return nextWindow_.fetch_add(1); }

 private:
  PluginLibrary library_;
  FdWatcher watcher_;
  std::atomic<browser::WindowId> nextWindow_{1};
};

// Reads a whole file; empty when it cannot be read (`ok` tells).
std::string readWholeFile(const std::filesystem::path& file, bool* ok = nullptr);

}  // namespace vindara::testing::browser
