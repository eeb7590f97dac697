#include "platform/crypto/Ed25519.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::writeFile;

struct Ed25519Test : testing::Test {
  platform::Ed25519KeyPair keys = *platform::ed25519Generate();
  platform::Ed25519KeyPair other = *platform::ed25519Generate();
  std::string message = "[files]\nexe_version=1.0.2.10\n";
  std::string signature = *platform::ed25519Sign(message, keys.privateKey);
};

TEST_F(Ed25519Test, OnlyTheExactMessageUnderTheRightKeyVerifies) {
  std::string flipped = signature;
  flipped[10] ^= 1;
  struct Case {
    const char* what;
    std::string message, signature, key;
    bool valid;
  } cases[] = {
      {"genuine", message, signature, keys.publicKey, true},
      {"changed message", message + " ", signature, keys.publicKey, false},
      {"changed signature", message, flipped, keys.publicKey, false},
      {"other key", message, signature, other.publicKey, false},
      {"short signature", message, signature.substr(0, 63), keys.publicKey, false},
      {"long signature", message, signature + "x", keys.publicKey, false},
      {"empty signature", message, "", keys.publicKey, false},
      {"empty key", message, signature, "", false},
      {"short key", message, signature, keys.publicKey.substr(1), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ed25519Verify(c.message, c.signature, c.key), c.valid) << c.what;
  }
  EXPECT_EQ(platform::ed25519PublicKeyOf(keys.privateKey), keys.publicKey);
  EXPECT_FALSE(platform::ed25519Sign(message, "short"));
}

TEST_F(Ed25519Test, FilesVerifyWholeAndWithinTheirSizeLimit) {
  TempFolder folder;
  writeFile(folder / "list", message);
  writeFile(folder / "empty", "");
  const auto emptySignature = *platform::ed25519SignFile(folder / "empty", keys.privateKey);
  EXPECT_TRUE(platform::ed25519VerifyFile(folder / "list", signature, keys.publicKey, 1000));
  EXPECT_TRUE(platform::ed25519VerifyFile(folder / "empty", emptySignature, keys.publicKey, 0));
  EXPECT_FALSE(platform::ed25519VerifyFile(folder / "list", signature, keys.publicKey, message.size() - 1));
  EXPECT_FALSE(platform::ed25519VerifyFile(folder / "missing", signature, keys.publicKey, 1000));
  EXPECT_FALSE(platform::ed25519VerifyFile(folder.path(), signature, keys.publicKey, 1000));
  writeFile(folder / "list", message + "x");
  EXPECT_FALSE(platform::ed25519VerifyFile(folder / "list", signature, keys.publicKey, 1000));
}

TEST_F(Ed25519Test, KeyFileIsEncipheredAndOwnerOnly) {
  TempFolder folder;
  const fs::path file = folder / "release.key";
  EXPECT_FALSE(platform::writeEncryptedPrivateKey(file, keys.privateKey, ""));
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(platform::writeEncryptedPrivateKey(file, keys.privateKey, "pass phrase"));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(testing_support::readFile(file).find(keys.privateKey), std::string::npos);
  EXPECT_FALSE(platform::writeEncryptedPrivateKey(file, other.privateKey, "pass phrase"));  // exists

  EXPECT_EQ(platform::readEncryptedPrivateKey(file, "pass phrase"), keys.privateKey);
  EXPECT_FALSE(platform::readEncryptedPrivateKey(file, "pass phrasE"));
  EXPECT_FALSE(platform::readEncryptedPrivateKey(folder / "missing", "pass phrase"));
}

TEST(Hex, RoundTripAndRefusals) {
  EXPECT_EQ(platform::toHex(std::string("\x00\x7f\xff", 3)), "007fff");
  EXPECT_EQ(platform::fromHex("007FfF"), std::string("\x00\x7f\xff", 3));
  EXPECT_EQ(platform::fromHex(""), "");
  for (const char* bad : {"0", "0g", "zz", "00 "}) EXPECT_FALSE(platform::fromHex(bad)) << bad;
}

}  // namespace
