// The release-side signing tool, run as a program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "Updater/VdraUpdateList.h"
#include "UpdaterTestSupport.h"
#include "Util/ConfigFile.h"
#include "platform/crypto/Ed25519.h"
#include "platform/crypto/Sha256.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;
using updater_testing::ProgramResult;
using updater_testing::runProgram;

constexpr char kListName[] = "vindarafilelisttoupdate.lst";

ProgramResult runTool(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return runProgram(VINDARA_SIGN_TOOL, arguments, folder / "tool-output");
}

std::string hexDigest(const fs::path& file) { return platform::toHex(*platform::sha256File(file, 1 << 20)); }

TEST(SignTool, MakesAKeyAndSignsTheUpdateList) {
  TempFolder work;
  const fs::path key = work / "release.key";
  const fs::path updates = work / "updates";
  writeFile(work / "passphrase", "correct horse\n");
  // An earlier signing's entries, which are replaced, and CR LF line ends, which are kept.
  writeFile(updates / kListName,
            "[files]\r\nserial=99\r\nexe_version=1.0.0.2\r\nmsi=false\r\nnumber=1\r\n"
            "location=c:\\Program Files\\Vindara\\\r\nfile1=Vindara.exe\r\nsha256_1=00\r\nsize_1=1\r\n"
            "[files1]\r\nnumber=1\r\nlocation=c:\\Program Files\\Vindara\\\r\nfile1=plug.so\r\n"
            "filelocation1=plugins\r\n");
  writeFile(updates / "Vindara.exe", std::string(100000, 'x'));
  writeFile(updates / "plug.so", "plugin");
  const std::string passphrase = (work / "passphrase").string();

  const ProgramResult made = runTool(work, {"keygen", key.string(), "--passphrase-file", passphrase});
  ASSERT_EQ(made.exitCode, 0);
  const auto publicKey = platform::fromHex(made.output.substr(0, made.output.find('\n')));
  ASSERT_TRUE(publicKey);
  ASSERT_EQ(publicKey->size(), platform::kEd25519KeySize);
  EXPECT_EQ(fs::status(key).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(key).find("ENCRYPTED PRIVATE KEY"), 11u);  // "-----BEGIN ENCRYPTED..."

  EXPECT_EQ(runTool(work, {"sign", key.string(), updates.string(), "--passphrase-file", passphrase}).exitCode,
            0);
  const std::string list = readFile(updates / kListName);
  EXPECT_TRUE(
      platform::ed25519Verify(list, readFile(updates / (std::string(kListName) + ".sig")), *publicKey));
  EXPECT_NE(list.find("\r\n[files1]\r\n"), std::string::npos);
  util::ConfigFile entries((updates / kListName).string());
  EXPECT_GT(*Vdra::listSerial(entries), 1700000000u);  // the signing time
  EXPECT_EQ(entries.get("files", "sha256_1").toString(), hexDigest(updates / "Vindara.exe"));
  EXPECT_EQ(entries.get("files", "size_1").toString(), "100000");
  EXPECT_EQ(entries.get("files1", "sha256_1").toString(), hexDigest(updates / "plug.so"));
  EXPECT_EQ(entries.get("files1", "size_1").toString(), "6");
  EXPECT_EQ(entries.get("files1", "filelocation1").toString(), "plugins");
  EXPECT_TRUE(Vdra::everyFileHasAnEntry(entries));
  EXPECT_FALSE(fs::exists(updates / "Vindara.exe.sig"));  // the list's signature covers the files

  // Signed again with an explicit serial: one serial line, the entries once.
  EXPECT_EQ(runTool(work, {"sign", key.string(), updates.string(), "--serial", "7", "--passphrase-file",
                           passphrase})
                .exitCode,
            0);
  const std::string again = readFile(updates / kListName);
  const auto count = [&again](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = again.find(text); at != std::string::npos; at = again.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("serial="), 1u);
  EXPECT_EQ(count("sha256_1="), 2u);  // one in each section
  EXPECT_EQ(count("size_1="), 2u);
  util::ConfigFile reread((updates / kListName).string());
  EXPECT_EQ(*Vdra::listSerial(reread), 7u);
}

TEST(SignTool, RefusesWrongPassphraseExistingKeyFileAndMissingFiles) {
  TempFolder work;
  const fs::path key = work / "release.key";
  const fs::path updates = work / "updates";
  writeFile(work / "right", "right\n");
  writeFile(work / "wrong", "wrong\n");
  const std::string list = "[files]\nnumber=2\nfile1=a\nfile2=absent\n";
  writeFile(updates / kListName, list);
  writeFile(updates / "a", "a");
  ASSERT_EQ(runTool(work, {"keygen", key.string(), "--passphrase-file", (work / "right").string()}).exitCode,
            0);
  const std::string keyText = readFile(key);

  EXPECT_EQ(runTool(work, {"keygen", key.string(), "--passphrase-file", (work / "right").string()}).exitCode,
            1);
  EXPECT_EQ(readFile(key), keyText);
  for (const char* passphrase : {"wrong", "right"}) {  // the right one meets the missing file
    EXPECT_EQ(runTool(work, {"sign", key.string(), updates.string(), "--passphrase-file",
                             (work / passphrase).string()})
                  .exitCode,
              1)
        << passphrase;
    EXPECT_EQ(readFile(updates / kListName), list) << passphrase;
    EXPECT_FALSE(fs::exists(updates / (std::string(kListName) + ".sig"))) << passphrase;
  }
  EXPECT_EQ(runTool(work, {"frobnicate"}).exitCode, 2);
  EXPECT_EQ(runTool(work, {"sign", key.string(), updates.string(), "--serial", "soon"}).exitCode, 2);
}

}  // namespace
