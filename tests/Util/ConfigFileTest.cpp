#include "Util/ConfigFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "Util/SettingsCache.h"
#include "platform/core/FileStamp.h"

namespace {

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// Looks a key up the way callers do, or "<absent>" when get() throws its text.
std::string lookup(util::ConfigFile& config, const std::string& section, const std::string& key) {
  try {
    return config.get(section, key).toString();
  } catch (const char* text) {
    EXPECT_STREQ(text, "does not exist");
    return "<absent>";
  }
}

struct LoadCase {
  const char* name;
  const char* content;
  const char* section;
  const char* key;
  const char* value;
};

const LoadCase kLoadCases[] = {
    {"section and blanks", "[keys]\nmatch = 2\n", "keys", "match", "2"},
    {"section name trimmed", "[ keys ]\nmatch=2\n", "keys", "match", "2"},
    {"section without bracket", "[keys\nmatch=2\n", "keys", "match", "2"},
    {"leading blanks", "   LoggedStatus=1\n", "", "LoggedStatus", "1"},
    {"leading slash", "/LoggedStatus=1\n", "", "LoggedStatus", "1"},
    {"several slashes", "///LoggedStatus=1\n", "", "LoggedStatus", "1"},
    {"inner equals", "a=b=c\n", "", "a", "b=c"},
    {"hash comment", "#a=1\n", "", "#a", "<absent>"},
    {"semicolon comment", ";a=1\n", "", ";a", "<absent>"},
    {"indented hash is a key", " #a=1\n", "", "#a", "1"},
    {"later line wins", "a=1\na=2\n", "", "a", "2"},
    {"no equals", "  lonely  \n", "", "lonely", "lonely"},
    {"crlf", "a=1\r\nb=2\r\n", "", "b", "2"},
    {"cr cr lf", "a=1\r\r\nb=2\r\r\n", "", "a", "1"},
    {"no final line end", "a=1", "", "a", "1"},
    {"saved sections read back", "keys/match=2\n", "keys", "match", "<absent>"},
    {"saved sections under two slashes", "keys/match=2\n", "", "keys/match", "2"},
    {"slashes only before equals are skipped", "//=x\n/=y\n", "", "", "<absent>"},
    {"slashes only are skipped", "///\n", "", "", "<absent>"},
    {"empty key", "=v\n", "", "", "v"},
    {"tabs trimmed", "\tkey\t=\tvalue\t\n", "", "key", "value"},
};

TEST(ConfigFileLoad, LinesBecomeStoredKeys) {
  TempFolder folder;
  for (const auto& c : kLoadCases) {
    const auto file = folder / "case.ini";
    writeFile(file, c.content);
    util::ConfigFile config(file.string());
    EXPECT_EQ(lookup(config, c.section, c.key), c.value) << c.name;
  }
}

TEST(ConfigFileLoad, MissingFileIsEmpty) {
  util::ConfigFile config("/nonexistent/folder/file.ini");
  EXPECT_TRUE(config.entries().empty());
  EXPECT_EQ(lookup(config, "", "anything"), "<absent>");
}

TEST(ConfigFileDefaults, GetOrInsertsOnlyInMemory) {
  TempFolder folder;
  const auto file = folder / "c.ini";
  util::ConfigFile config(file.string());
  EXPECT_EQ(config.getOr("", "number", "0").toString(), "0");
  EXPECT_EQ(config.getOrNumber("", "port", 8888).toString(), "8888");
  EXPECT_EQ(config.getOrNumber("", "zero", 0).toString(), "0");
  EXPECT_EQ(config.getOr("", "number", "5").toString(), "0");  // the stored value wins
  EXPECT_FALSE(std::filesystem::exists(file));
  config.save();
  EXPECT_EQ(readFile(file), "/number=0\r\n/port=8888\r\n/zero=0\r\n");
}

TEST(ConfigFileSave, WritesSortedFullKeysAndReadsBack) {
  TempFolder folder;
  const auto file = folder / "c.ini";
  writeFile(file, "zeta=1\n[keys]\nmatch=2\nalpha = 3\n");
  util::ConfigFile config(file.string());
  config.set("/beta", "x y");
  config.save();
  EXPECT_EQ(readFile(file), "/beta=x y\r\n/zeta=1\r\nkeys/alpha=3\r\nkeys/match=2\r\n");
  util::ConfigFile again(file.string());
  EXPECT_EQ(lookup(again, "", "beta"), "x y");
  EXPECT_EQ(lookup(again, "keys", "match"), "<absent>");
}

TEST(ConfigFileSave, KeepsModeAndFollowsLinks) {
  TempFolder folder;
  const auto target = folder / "real.ini";
  writeFile(target, "a=1\n");
  ::chmod(target.c_str(), 0640);
  const auto link = folder / "link.ini";
  std::filesystem::create_symlink(target, link);
  util::ConfigFile config(link.string());
  config.set("/a", "2");
  config.save();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readFile(target), "/a=2\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            2);  // no temporary left
}

TEST(ConfigFileSave, UnwritableFileStaysUnchanged) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempFolder folder;
  const auto file = folder / "ro.ini";
  writeFile(file, "a=1\n");
  ::chmod(file.c_str(), 0444);
  util::ConfigFile config(file.string());
  config.set("/a", "2");
  config.save();
  EXPECT_EQ(readFile(file), "a=1\n");
}

TEST(ConfigFileSave, MissingFolderWritesNothing) {
  TempFolder folder;
  util::ConfigFile config((folder / "no" / "such.ini").string());
  config.set("/a", "1");
  config.save();
  EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

TEST(ConfigNumber, LeadingDigitsOnly) {
  EXPECT_EQ(util::configNumber("8888"), 8888);
  EXPECT_EQ(util::configNumber("12abc"), 12);
  EXPECT_EQ(util::configNumber("abc"), 0);
  EXPECT_EQ(util::configNumber(""), 0);
  EXPECT_EQ(util::configNumber("-3"), -3);
}

}  // namespace

namespace {

TEST(ConfigFileSave, FixedModeReplacesTheOldFilesMode) {
  TempFolder folder;
  const auto file = folder / "gen_config.ini";
  writeFile(file, "a=1\n");
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  util::ConfigFile config(file.string());
  config.setFileMode(0600);
  config.set("/LastLoginP", "hex:00");
  config.save();
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(readFile(file), "/LastLoginP=hex:00\r\n/a=1\r\n");
}

}  // namespace

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Returns once `file` was last written a second or more ago: from then on a stamp taken of it
// vouches for its content, and the cache may keep what it made of it.
void waitUntilSettled(const fs::path& file) {
  using platform::FileStamp;
  while (!FileStamp::of(file).unchangedSince(FileStamp::of(file, FileStamp::Clock::now()))) {
    std::this_thread::sleep_for(20ms);
  }
}

// A cache whose value is the file's entry "a" ("-" when it has none), counting how often it was
// made.
struct CountingCache {
  int made = 0;
  util::SettingsCache<std::string> cache{[this](util::ConfigFile& file) {
    ++made;
    return file.getOr("", "a", "-").toString();
  }};
  std::string get(const fs::path& file) { return *cache.get(file.string()); }
};

struct CacheChangeCase {
  const char* what;
  std::function<void(const fs::path&)> change;
  const char* value;  // what the cache gives after the change
};

TEST(SettingsCache, KeepsWhatItMadeOfAnUnchangedFileAndSeesEveryChange) {
  const CacheChangeCase cases[] = {
      {"rewritten in place, same size", [](const fs::path& file) { writeFile(file, "a=2\n"); }, "2"},
      {"replaced by another file",
       [](const fs::path& file) {
         writeFile(file.string() + ".new", "a=3\n");
         fs::rename(file.string() + ".new", file);
       },
       "3"},
      {"removed", [](const fs::path& file) { fs::remove(file); }, "-"},
  };
  TempFolder folder;
  std::vector<fs::path> files;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    files.push_back(folder / ("case" + std::to_string(i) + ".ini"));
    writeFile(files.back(), "a=1\n");
  }
  for (const auto& file : files) waitUntilSettled(file);  // all settle together
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    CountingCache counting;
    EXPECT_EQ(counting.get(files[i]), "1") << cases[i].what;
    EXPECT_EQ(counting.get(files[i]), "1") << cases[i].what;
    EXPECT_EQ(counting.made, 1) << cases[i].what << ": an unchanged file is not read again";
    cases[i].change(files[i]);
    EXPECT_EQ(counting.get(files[i]), cases[i].value) << cases[i].what;
    EXPECT_EQ(counting.made, 2) << cases[i].what;
  }
}

TEST(SettingsCache, AFileWrittenWithinTheLastSecondIsReadAtEveryUse) {
  TempFolder folder;
  const auto file = folder / "fresh.ini";
  CountingCache counting;
  writeFile(file, "a=1\n");
  EXPECT_EQ(counting.get(file), "1");
  writeFile(file, "a=2\n");  // same size, very likely the same tick of a coarse clock
  EXPECT_EQ(counting.get(file), "2");
  EXPECT_EQ(counting.get(file), "2");
  EXPECT_EQ(counting.made, 3);
}

TEST(SettingsCache, MissingAndUnreadableFilesGiveWhatAnEmptyFileGives) {
  TempFolder folder;
  const auto missing = folder / "missing.ini";
  CountingCache absent;
  EXPECT_EQ(absent.get(missing), "-");
  EXPECT_EQ(absent.get(missing), "-");
  EXPECT_EQ(absent.made, 1) << "a file that stays missing is not looked for again";
  writeFile(missing, "a=1\n");
  EXPECT_EQ(absent.get(missing), "1");

  // A folder in the file's place cannot be read: it is tried at every use, as before any cache.
  const auto folderInstead = folder / "folder.ini";
  fs::create_directory(folderInstead);
  waitUntilSettled(folderInstead);
  CountingCache unreadable;
  EXPECT_EQ(unreadable.get(folderInstead), "-");
  EXPECT_EQ(unreadable.get(folderInstead), "-");
  EXPECT_EQ(unreadable.made, 2);
}

TEST(SettingsCache, AnotherFileNameIsReadAnew) {
  TempFolder folder;
  writeFile(folder / "one.ini", "a=1\n");
  writeFile(folder / "two.ini", "a=2\n");
  waitUntilSettled(folder / "one.ini");
  waitUntilSettled(folder / "two.ini");
  CountingCache counting;
  EXPECT_EQ(counting.get(folder / "one.ini"), "1");
  EXPECT_EQ(counting.get(folder / "two.ini"), "2");
  EXPECT_EQ(counting.get(folder / "one.ini"), "1");
}

}  // namespace
