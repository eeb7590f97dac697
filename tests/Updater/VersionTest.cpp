#include "Updater/detail/VdraVersion.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "UpdaterTestSupport.h"

namespace {

using testing_support::TempFolder;

struct CompareCase {
  const char* first;
  const char* second;
  int expected;
};

const CompareCase kCompareCases[] = {
    {"1.0.2.10", "1.0.2.9", 1},  // numbers, not texts
    {"1.0.2.9", "1.0.2.10", -1},
    {"1.0.2", "1.0.2.0", 0},  // missing pieces are 0
    {"1.0", "1.0.0.0", 0},
    {"2", "1.9.9.9", 1},
    {"1.0.0.1", "1.0.0.1", 0},
    {"1..2", "1.2", 0},  // empty pieces are skipped
    {".1.2.", "1.2", 0},
    {"01.002", "1.2", 0},  // leading zeros
    {"1.0.x", "1.0", -21},
    {"1.0", "1.0.x", -22},
    {"1.0.x", "1.y", -21},      // the first is examined first
    {"1.2.3.4.5", "1.0", -21},  // at most four pieces
    {"1.0", "1.2.3.4.5", -22},
    {"", "1.0", -21},  // no piece at all
    {"1.0", "", -22},
    {"...", "1", -21},
    {"1.-2", "1", -21},
    {"1. 2", "1", -21},
    {"99999999999999999999.0", "99999999999999999998.9", 1},  // beyond 64 bits, no overflow
    {"4294967296", "1", 1},
};

TEST(CompareVersions, Table) {
  for (const auto& c : kCompareCases) {
    EXPECT_EQ(Vdra::compareVersions(c.first, c.second), c.expected) << c.first << " vs " << c.second;
  }
}

TEST(IsNumeric, DigitsOnlyAndTheEmptyText) {
  EXPECT_TRUE(Vdra::isNumeric(""));
  EXPECT_TRUE(Vdra::isNumeric("0123456789"));
  for (const char* text : {"1a", " 1", "-1", "+1", "1.0", "\xd9\xa1"})
    EXPECT_FALSE(Vdra::isNumeric(text)) << text;
}

struct FileVersionCase {
  updater_testing::Version version;
  const char* expected;
};

const FileVersionCase kFileVersionCases[] = {
    {{1, 0, 2, 9}, "1.0.2.9"},
    {{1, 0, 0, 0}, "1.0"},  // low word 0: two parts
    {{0, 0, 0, 5}, "0.0.0.5"},
    {{0, 3, 0, 0}, "0.3"},
    {{0, 0, 0, 0}, ""},  // no version at all
    {{65535, 65535, 65535, 65535}, "65535.65535.65535.65535"},
};

TEST(GetFileVersion, FormatsTheRecordOfAnExecutable) {
  TempFolder folder;
  for (const auto& c : kFileVersionCases) {
    const auto file = folder / "program";
    updater_testing::copyWithVersion(updater_testing::fakeMainProgram(), file, c.version);
    EXPECT_EQ(Vdra::getFileVersion(file), c.expected) << c.expected;
  }
}

TEST(GetFileVersion, BuiltProgramsCarryTheProjectVersion) {
  EXPECT_EQ(Vdra::getFileVersion(VINDARA_UPDATER_PROGRAM), VINDARA_PROJECT_VERSION);
  EXPECT_EQ(Vdra::getFileVersion(VINDARA_MAIN_PROGRAM), VINDARA_PROJECT_VERSION);
}

TEST(GetFileVersion, FilesWithoutARecordGiveTheEmptyText) {
  TempFolder folder;
  const std::string program = testing_support::readFile(updater_testing::fakeMainProgram());
  testing_support::writeFile(folder / "text", "not an executable\n");
  testing_support::writeFile(folder / "truncated", program.substr(0, program.size() / 2));
  testing_support::writeFile(folder / "header-only", program.substr(0, 64));
  std::string badSections = program;
  badSections[0x28] = '\xff';  // section table offset far beyond the file
  badSections[0x2f] = '\x7f';
  testing_support::writeFile(folder / "bad-sections", badSections);
  std::filesystem::create_directories(folder / "folder");

  for (const auto& file :
       {folder / "text", folder / "truncated", folder / "header-only", folder / "bad-sections",
        folder / "folder", folder / "missing", std::filesystem::path("/bin/true")}) {
    EXPECT_EQ(Vdra::getFileVersion(file), "") << file;
  }
}

}  // namespace
