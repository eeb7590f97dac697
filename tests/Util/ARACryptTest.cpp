#include "Util/ARACrypt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Trace.h"

namespace {

const std::string kPassPhrase = "Copperkettlewhistleloud&*()+=";

std::string transformed(const char* key, std::string text) {
  util::ARACrypt().transformText(key, text);
  return text;
}

// The keystream itself: a zero byte is replaced by its keystream byte (or kept when that is 0).
std::string keystream(const char* key, std::size_t length) {
  return transformed(key, std::string(length, '\0'));
}

std::string bytesOf(std::initializer_list<int> values) {
  std::string text;
  for (const int v : values) text.push_back(static_cast<char>(v));
  return text;
}

// Sets or clears an environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (hadOld_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

// Stored passwords must stay readable across builds: these bytes pin the registers' masks, start
// values, stepping and the default fallback key.
TEST(ARACrypt, KnownKeystreamsArePinned) {
  ScopedEnv env("VDRA_CIPHER_FALLBACK_KEY", nullptr);
  EXPECT_EQ(
      transformed(kPassPhrase.c_str(), "secret password"),
      bytesOf({0x4e, 0x84, 0x95, 0x72, 0xe3, 0xab, 0x01, 0x56, 0xbd, 0xaa, 0x95, 0x54, 0x5b, 0x8a, 0x79}));
  EXPECT_EQ(keystream("", 16), bytesOf({0xfd, 0x0e, 0x83, 0x1c, 0xc8, 0xe7, 0x29, 0x0b, 0x79, 0xe0, 0xbb,
                                        0xb6, 0x1a, 0xd5, 0x07, 0xec}));
  EXPECT_EQ(keystream("\x80\x81\x82\x83", 16), bytesOf({0x3e, 0x1f, 0x2a, 0xce, 0x2f, 0x67, 0x2c, 0xff, 0xdd,
                                                        0x95, 0x1a, 0x35, 0x93, 0x2c, 0x03, 0x91}));
}

TEST(ARACrypt, EncipheringTwiceGivesTheTextBack) {
  const std::string stream = keystream(kPassPhrase.c_str(), 8);
  const std::vector<std::string> texts = {
      "p",    "hunter2", "a much longer password with blanks and = signs\n", "\x80\xff\x7f\x01",
      stream,  // every byte equal to its keystream byte
  };
  for (const auto& text : texts) {
    const std::string enciphered = transformed(kPassPhrase.c_str(), text);
    EXPECT_EQ(transformed(kPassPhrase.c_str(), enciphered), text) << text;
  }
}

TEST(ARACrypt, ZeroRule) {
  const std::string stream = keystream("key", 64);
  // A byte equal to its keystream byte is left unchanged.
  EXPECT_EQ(transformed("key", stream), stream);
  // No non-zero byte ever becomes zero, and every other value can come out.
  std::set<int> seen;
  for (int value = 1; value < 256; ++value) {
    const std::string out = transformed("key", std::string(64, static_cast<char>(value)));
    for (const char c : out) {
      EXPECT_NE(c, '\0') << "input " << value;
      seen.insert(static_cast<unsigned char>(c));
    }
  }
  for (const int value : {0x0a, 0x0d, 0x20, 0x3d, 0x80, 0xff}) EXPECT_TRUE(seen.count(value)) << value;
}

TEST(ARACrypt, KeyRepetitionAndTheTwelveByteLimit) {
  struct KeyCase {
    const char* left;
    const char* right;
    bool same;
  };
  const KeyCase cases[] = {
      {"abcde", "abcdeabcdeab", true},  // a short key repeats from its start
      {"x", "xxxxxxxxxxxx", true},
      {"abcdefghijkl", "abcdefghijklMORE", true},  // the 13th byte on plays no part
      {"abcdefghijkl", "abcdefghijkm", false},     // the 12th byte does
      {"abcdefghijkl", "bbcdefghijkl", false},
      {"\x01\x02\x03\xF0"
       "efghijkl",
       "\x7f\x55\x13\xF0"
       "efghijkl",
       true},  // A's last byte >= 0x80
      {"abcd\x01\x02\x03\x80"
       "ijkl",
       "abcd\x22\x33\x44\x80"
       "ijkl",
       true},                                                          // B's
      {"abcdefgh\x01\x02\x03\x9a", "abcdefgh\x71\x62\x53\x9a", true},  // C's
      {"\x01\x02\x03\x70"
       "efghijkl",
       "\x7f\x55\x13\x70"
       "efghijkl",
       false},  // below 0x80 they count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keystream(c.left, 32) == keystream(c.right, 32), c.same) << c.left << " / " << c.right;
  }
}

TEST(ARACrypt, EmptyKeyUsesTheFallbackKey) {
  ScopedEnv env("VDRA_CIPHER_FALLBACK_KEY", nullptr);
  const std::string fallback =
      bytesOf({0x7e, 0x05, 0xb9, 0x62, 0xd1, 0x3a, 0x88, 0xf0, 0x4c, 0x19, 0xe7, 0x2d});
  EXPECT_EQ(keystream("", 32), keystream(fallback.c_str(), 32));
  EXPECT_EQ(keystream(nullptr, 32), keystream("", 32));
  util::ARACrypt cipher;
  cipher.setKey("");
  EXPECT_EQ(cipher.getKey(), "");
  cipher.setKey(fallback.c_str());
  EXPECT_EQ(cipher.getKey(), fallback);
}

TEST(ARACrypt, FallbackKeyFromTheEnvironmentAndItsRefusal) {
  std::string defaultStream;
  {
    ScopedEnv env("VDRA_CIPHER_FALLBACK_KEY", nullptr);
    defaultStream = keystream("", 32);
  }
  {
    ScopedEnv env("VDRA_CIPHER_FALLBACK_KEY", "0102030405060708090A0B0C");
    EXPECT_EQ(keystream("", 32), keystream("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 32));
  }
  const char* refused[] = {"",
                           "0102",
                           "0102030405060708090a0b0c0d",
                           "00020304050607080900aabb",
                           "zz02030405060708090a0b0c",
                           "0102030405060708090a0b0"};
  for (const char* value : refused) {
    ScopedEnv env("VDRA_CIPHER_FALLBACK_KEY", value);
    std::vector<std::string> lines;
    auto previous = platform::setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(keystream("", 32), defaultStream) << value;
    platform::setTraceSink(previous);
    ASSERT_EQ(lines.size(), 1u) << value;
    EXPECT_NE(lines[0].find("VDRA_CIPHER_FALLBACK_KEY"), std::string::npos);
    if (*value != '\0') {
      EXPECT_EQ(lines[0].find(value), std::string::npos) << "the value must not be traced";
    }
  }
}

TEST(ARACrypt, StreamContinuesAndRestartsWithTheKey) {
  // Texts of equal length under one key meet the same keystream; transformByte continues it.
  util::ARACrypt cipher;
  std::string a = "aaaa";
  cipher.transformText("k", a);
  unsigned char next = 0;
  cipher.transformByte(next);
  std::string b = "aaaa";
  cipher.transformText("k", b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(static_cast<char>(next), keystream("k", 5)[4]);
  std::string empty;
  cipher.transformText("other", empty);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(cipher.getKey(), "other");
}

TEST(ARACryptStorage, StoredFormSurvivesLineSplittingAndReadsOldRawValues) {
  const char* key = kPassPhrase.c_str();
  for (const std::string password : {"hunter2", "p", "blank and = and \xC3\xA9", ""}) {
    const std::string stored = util::encipherForStorage(key, password);
    ASSERT_EQ(stored.rfind("hex:", 0), 0u);
    EXPECT_EQ(stored.find_first_not_of("hex:0123456789abcdef"), std::string::npos) << stored;
    EXPECT_EQ(util::decipherStored(key, stored), password);
  }
  // An old value kept raw in the file reads as before.
  const std::string raw = transformed(key, "oldpass");
  EXPECT_EQ(util::decipherStored(key, raw), "oldpass");
  // A password is a C string: only the part before a zero byte is kept.
  EXPECT_EQ(util::decipherStored(key, util::encipherForStorage(key, std::string("ab\0cd", 5))), "ab");
}

}  // namespace
