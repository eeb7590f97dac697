// The release-side signing tool, run as a program.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/crypto/Ed25519.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

struct ToolResult {
  int exitCode = -1;
  std::string output;
};

ToolResult runTool(const TempFolder& folder, std::vector<std::string> arguments) {
  const fs::path output = folder / "tool-output";
  arguments.insert(arguments.begin(), VINDARA_SIGN_TOOL);
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  ToolResult result;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.output = readFile(output);
  return result;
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

  const ToolResult made = runTool(work, {"keygen", key.string(), "--passphrase-file", passphrase});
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
