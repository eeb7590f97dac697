#include "Util/ConfigFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempFolder.h"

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
