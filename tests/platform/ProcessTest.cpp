#include "platform/core/Process.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TempFolder.h"

namespace {

using testing_support::readFile;

std::string waitForFile(const std::filesystem::path& file) {
  for (int i = 0; i < 500; ++i) {
    if (std::string text = readFile(file); !text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return readFile(file);
}

TEST(SpawnDetached, ArgumentsArriveUnsplitAndUninterpreted) {
  testing_support::TempFolder folder;
  const auto out = folder / "out";
  const auto script = folder / "child.sh";
  testing_support::writeFile(script,
                             "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\"\n"
                             "ls /proc/$$/fd | wc -l >> \"$0.tmp\"\nmv \"$0.tmp\" \"" +
                                 out.string() + "\"\n");
  ::chmod(script.c_str(), 0755);
  ASSERT_TRUE(platform::spawnDetached(script, {"a b", "$(touch x)", ";"}));
  const std::string text = waitForFile(out);
  EXPECT_EQ(text.substr(0, text.find('\n') - 1).substr(0, 17), "a b|$(touch x)|;|");
  EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST(SpawnDetached, MissingProgramFails) {
  EXPECT_FALSE(platform::spawnDetached("/nonexistent/program", {}));
}

}  // namespace
