// The built library as a file: its exports, version record, resources and installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ProgramRun.h"
#include "TempFolder.h"
#include "platform/version/ModuleResources.h"
#include "platform/version/VersionRecord.h"

namespace {

const std::filesystem::path kLibrary = IEVDRABAR_LIBRARY;

using testing_support::runProgram;
using testing_support::TempFolder;

TEST(LibraryFile, ExportsExactlyTheFourFunctions) {
  TempFolder temp;
  const auto result = runProgram(VINDARA_NM, {"-D", "--defined-only", kLibrary.string()}, temp / "nm.txt");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::set<std::string> names;
  std::size_t start = 0;
  while (start < result.output.size()) {
    const auto end = result.output.find('\n', start);
    const std::string line = result.output.substr(start, end - start);
    start = end == std::string::npos ? result.output.size() : end + 1;
    if (line.empty()) continue;
    names.insert(line.substr(line.rfind(' ') + 1));
  }
  const std::set<std::string> kExports = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                          "DllUnregisterServer"};
  EXPECT_EQ(names, kExports) << result.output;
}

TEST(LibraryFile, VersionRecordCarriesTheLibrarysOwnVersionAndTexts) {
  const auto info = platform::readVersionInfo(kLibrary);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, (platform::FileVersion{0x00010000, 0x00000001}));
  EXPECT_EQ(info->text("FileDescription"), "IEVdraBar Module");
  EXPECT_EQ(info->text("ProductName"), "IEVdraBar Module");
  EXPECT_EQ(info->text("InternalName"), "IEVdraBar");
  EXPECT_EQ(info->text("OriginalFilename"), "IEVdraBar.DLL");
  EXPECT_EQ(platform::readVersionRecord(kLibrary), info->version);
}

TEST(LibraryFile, ResourcesNamedByTheRegistryAreServed) {
  const auto table = platform::readResourceTable(kLibrary);
  ASSERT_TRUE(table);
  EXPECT_EQ(platform::findResource(*table, "STRING", 100), "IEVdraBar");
  for (const int id : {104, 105, 106}) {
    const auto script = platform::findResource(*table, "registry", id);
    ASSERT_TRUE(script) << id;
    EXPECT_NE(script->find("%MODULE%"), std::string_view::npos) << id;
  }
  for (const int id : {201, 202}) {
    const auto icon = platform::findResource(*table, "ICON", id);
    ASSERT_TRUE(icon) << id;
    ASSERT_GT(icon->size(), 6u);
    EXPECT_EQ(icon->substr(0, 4), std::string_view("\0\0\1\0", 4)) << id;  // an icon file
  }
  const auto bitmap = platform::findResource(*table, "BITMAP", 102);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->substr(0, 2), "BM");
  EXPECT_NE(platform::findResource(*table, "ICON", 201), platform::findResource(*table, "ICON", 202));
  EXPECT_FALSE(platform::findResource(*table, "ICON", 203));
}

TEST(LibraryFile, BarPageItsScriptAndStyleSheetAreServed) {
  const auto table = platform::readResourceTable(kLibrary);
  ASSERT_TRUE(table);
  struct Served {
    const char* type;
    int id;
    const char* begins;
  };
  const Served kServed[] = {
      {"HTML", 103, "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""},
      {"javascript", 263, ""},
      {"stylesheet", 264, ""},
  };
  for (const auto& served : kServed) {
    const auto bytes = platform::findResource(*table, served.type, served.id);
    ASSERT_TRUE(bytes) << served.type;
    EXPECT_FALSE(bytes->empty()) << served.type;
    EXPECT_EQ(bytes->substr(0, std::string_view(served.begins).size()), served.begins) << served.type;
  }
  const auto page = platform::findResource(*table, "HTML", 103);
  EXPECT_NE(page->find("id=\"vindaraBarDragDrop\""), std::string_view::npos);
}

TEST(LibraryFile, MalformedResourceTablesFindNothing) {
  const std::string kTables[] = {
      std::string("\x08\0\0\0\x03\0\0\0\xff\xff\0\0REGISTRY104", 23),  // data past the end
      std::string("\x08\0\0\0", 4),
  };
  for (const auto& table : kTables) EXPECT_FALSE(platform::findResource(table, "REGISTRY", 104));
}

TEST(LibraryFile, InstallPutsTheLibraryInTheLibraryFolder) {
  TempFolder prefix;
  const auto result =
      runProgram(VINDARA_CMAKE, {"--install", VINDARA_BUILD_DIR, "--prefix", prefix.path().string()},
                 prefix / "install.log");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix / VINDARA_INSTALL_LIBDIR / "libIEVdraBar.so"))
      << result.output;
}

}  // namespace
