// Laying the shipped default files into the install root on first start.
#include "Util/DefaultFiles.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

TEST(DefaultFiles, LaidOnlyWhereMissingAndNeverOverAUsersFile) {
  TempFolder shipped;
  TempFolder install;
  const fs::path root = install / "new-root";  // does not exist yet
  writeFile(shipped / "detector_keywords.ini", "[keys]\nmatch=3\n");

  EXPECT_EQ(util::layDefaultFiles(shipped.path(), root), 1);
  EXPECT_EQ(readFile(root / "detector_keywords.ini"), "[keys]\nmatch=3\n");

  writeFile(root / "detector_keywords.ini", "[keys]\nmatch=1\n");  // the user's own
  EXPECT_EQ(util::layDefaultFiles(shipped.path(), root), 0);
  EXPECT_EQ(readFile(root / "detector_keywords.ini"), "[keys]\nmatch=1\n");

  // A link where the file would go is not followed.
  fs::remove(root / "detector_keywords.ini");
  fs::create_symlink(install / "elsewhere", root / "detector_keywords.ini");
  EXPECT_EQ(util::layDefaultFiles(shipped.path(), root), 0);
  EXPECT_FALSE(fs::exists(install / "elsewhere"));
}

TEST(DefaultFiles, NothingShippedLaysNothing) {
  TempFolder shipped;
  TempFolder install;
  EXPECT_EQ(util::layDefaultFiles(shipped / "absent", install.path()), 0);
  EXPECT_TRUE(fs::is_empty(install.path()));
}

}  // namespace
