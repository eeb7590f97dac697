// The release-side signing tool, run as a program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "UpdaterTestSupport.h"
#include "platform/crypto/Ed25519.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;
using updater_testing::ProgramResult;
using updater_testing::runProgram;

ProgramResult runTool(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return runProgram(VINDARA_SIGN_TOOL, arguments, folder / "tool-output");
}

TEST(SignTool, MakesAKeyAndSignsTheUpdateFolder) {
  TempFolder work;
  const fs::path key = work / "release.key";
  const fs::path updates = work / "updates";
  writeFile(work / "passphrase", "correct horse\n");
  writeFile(updates / "vindarafilelisttoupdate.lst", "[files]\n");
  writeFile(updates / "vindara", std::string(100000, 'x'));
  writeFile(updates / "old.sig", "stale");
  const std::string passphrase = (work / "passphrase").string();

  const ProgramResult made = runTool(work, {"keygen", key.string(), "--passphrase-file", passphrase});
  ASSERT_EQ(made.exitCode, 0);
  const auto publicKey = platform::fromHex(made.output.substr(0, made.output.find('\n')));
  ASSERT_TRUE(publicKey);
  ASSERT_EQ(publicKey->size(), platform::kEd25519KeySize);
  EXPECT_EQ(fs::status(key).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(key).find("ENCRYPTED PRIVATE KEY"), 11u);  // "-----BEGIN ENCRYPTED..."

  EXPECT_EQ(runTool(work, {"sign", key.string(), updates.string(), "--passphrase-file", passphrase}).exitCode, 0);
  for (const char* name : {"vindarafilelisttoupdate.lst", "vindara"}) {
    EXPECT_TRUE(platform::ed25519VerifyFile(updates / name, readFile(updates / (std::string(name) + ".sig")),
                                            *publicKey, 1 << 20))
        << name;
  }
  EXPECT_FALSE(fs::exists(updates / "old.sig.sig"));
}

TEST(SignTool, RefusesWrongPassphraseAndExistingKeyFile) {
  TempFolder work;
  const fs::path key = work / "release.key";
  writeFile(work / "right", "right\n");
  writeFile(work / "wrong", "wrong\n");
  writeFile(work / "updates" / "a", "a");
  ASSERT_EQ(runTool(work, {"keygen", key.string(), "--passphrase-file", (work / "right").string()}).exitCode, 0);
  const std::string keyText = readFile(key);

  EXPECT_EQ(runTool(work, {"keygen", key.string(), "--passphrase-file", (work / "right").string()}).exitCode, 1);
  EXPECT_EQ(readFile(key), keyText);
  EXPECT_EQ(runTool(work, {"sign", key.string(), (work / "updates").string(), "--passphrase-file",
                           (work / "wrong").string()})
                .exitCode,
            1);
  EXPECT_FALSE(fs::exists(work / "updates" / "a.sig"));
  EXPECT_EQ(runTool(work, {"frobnicate"}).exitCode, 2);
}

}  // namespace
