#include "platform/core/FileStamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/core/FileIo.h"

namespace {

namespace fs = std::filesystem;
using platform::FileStamp;
using testing_support::TempFolder;
using testing_support::writeFile;

// A moment well after every write of the test: a stamp taken then counts as settled.
FileStamp::Clock::time_point later() { return FileStamp::Clock::now() + std::chrono::seconds(5); }

// Writes `file` with a modification time an hour back: a rewrite in the test then shows in the
// time however coarsely the file system keeps it.
void writeOldFile(const fs::path& file, const std::string& bytes) {
  writeFile(file, bytes);
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

struct ChangeCase {
  const char* what;
  std::function<void(const fs::path&)> change;
  bool unchanged;
};

// Each change is made to a file whose stamp was taken as if long after it was written.
TEST(FileStamp, TellsEveryChangeOfASettledFile) {
  const ChangeCase cases[] = {
      {"nothing", [](const fs::path&) {}, true},
      {"only read", [](const fs::path& file) { testing_support::readFile(file); }, true},
      {"rewritten in place, same size", [](const fs::path& file) { writeFile(file, "a=2\n"); }, false},
      {"grown", [](const fs::path& file) { writeFile(file, "a=1\nb=2\n"); }, false},
      {"replaced by another file, same content",
       [](const fs::path& file) {
         writeFile(file.string() + ".new", "a=1\n");
         fs::rename(file.string() + ".new", file);
       },
       false},
      {"removed", [](const fs::path& file) { fs::remove(file); }, false},
      {"a folder in its place",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       },
       false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path file = folder / "settings.ini";
    writeOldFile(file, "a=1\n");
    const FileStamp read = FileStamp::of(file, later());
    c.change(file);
    EXPECT_EQ(FileStamp::of(file).unchangedSince(read), c.unchanged) << c.what;
  }
}

// A file system that keeps times to the second shows no change for a rewrite of the same size
// within that second: a stamp taken within a second of the last write vouches for nothing.
TEST(FileStamp, AFileWrittenWithinTheLastSecondIsNeverTakenAsUnchanged) {
  TempFolder folder;
  const fs::path file = folder / "settings.ini";
  writeFile(file, "a=1\n");
  const FileStamp fresh = FileStamp::of(file, FileStamp::Clock::now());
  EXPECT_FALSE(FileStamp::of(file).unchangedSince(fresh));
  const FileStamp justUnderASecond =
      FileStamp::of(file, FileStamp::Clock::now() + std::chrono::milliseconds(900));
  EXPECT_FALSE(FileStamp::of(file).unchangedSince(justUnderASecond));
}

TEST(FileStamp, AStampTakenOnlyToCompareVouchesForNothing) {
  TempFolder folder;
  const fs::path file = folder / "settings.ini";
  writeOldFile(file, "a=1\n");
  EXPECT_FALSE(FileStamp::of(file).unchangedSince(FileStamp::of(file)));
  EXPECT_TRUE(FileStamp::of(file).unchangedSince(FileStamp::of(file, later())));
}

TEST(FileStamp, OpenDescriptorAndNameGiveTheSameStamp) {
  TempFolder folder;
  const fs::path file = folder / "settings.ini";
  writeOldFile(file, "a=1\n");
  const platform::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(fd);
  const FileStamp read = FileStamp::ofOpen(fd.get(), later());
  EXPECT_TRUE(FileStamp::of(file).unchangedSince(read));
  writeFile(file, "a=2\n");
  EXPECT_FALSE(FileStamp::of(file).unchangedSince(read));
}

TEST(FileStamp, AbsenceLastsUntilAFileAppears) {
  TempFolder folder;
  const fs::path file = folder / "settings.ini";
  EXPECT_TRUE(FileStamp::of(file).unchangedSince(FileStamp::absent()));
  EXPECT_TRUE(FileStamp::of(file).unchangedSince(FileStamp::of(file)));
  writeFile(file, "");
  EXPECT_FALSE(FileStamp::of(file).unchangedSince(FileStamp::absent()));
}

TEST(FileStamp, AFileThatCannotBeExaminedIsNeverTakenAsUnchanged) {
  TempFolder folder;
  writeFile(folder / "plain", "");
  const fs::path underAFile = folder / "plain" / "settings.ini";  // stat fails with ENOTDIR
  EXPECT_FALSE(FileStamp::of(underAFile).unchangedSince(FileStamp::of(underAFile, later())));
  const fs::path file = folder / "settings.ini";
  writeFile(file, "a=1\n");
  EXPECT_FALSE(FileStamp::of(file).unchangedSince(FileStamp()));
}

}  // namespace
