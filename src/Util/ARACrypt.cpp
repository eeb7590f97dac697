#include "Util/ARACrypt.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "platform/core/Settings.h"
#include "platform/core/Trace.h"

namespace util {

namespace {

// Feedback masks of primitive polynomials for registers of 32, 31 and 29 bits, in Galois form.
// Changing any of these values, or the start values, makes stored passwords unreadable.
constexpr std::uint32_t kFeedbackA = 0x80000062u;
constexpr std::uint32_t kFeedbackB = 0x40000020u;
constexpr std::uint32_t kFeedbackC = 0x10000002u;
// The top bit of each register and every bit above it.
constexpr std::uint32_t kSetA = 0x80000000u;
constexpr std::uint32_t kSetB = 0xC0000000u;
constexpr std::uint32_t kSetC = 0xF0000000u;
constexpr std::uint32_t kStartA = 0x13579BDFu;
constexpr std::uint32_t kStartB = 0x2468ACE1u;
constexpr std::uint32_t kStartC = 0x0FDB9753u;

constexpr std::size_t kSeedLength = 12;
constexpr const char kStoredPrefix[] = "hex:";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of an even number of hexadecimal digits, or nothing.
std::optional<std::string> fromHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = hexDigit(text[i]);
    const int low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

std::string toHex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

std::optional<std::string> usableFallbackKey(const std::string& hex) {
  std::optional<std::string> key = fromHex(hex);
  if (!key || key->size() != kSeedLength || key->find('\0') != std::string::npos) return std::nullopt;
  return key;
}

// One step of a Galois register; returns the bit shifted out.
std::uint32_t stepRegister(std::uint32_t& reg, std::uint32_t feedback, std::uint32_t setMask,
                           std::uint32_t clearMask) {
  if ((reg & 1u) != 0) {
    reg = ((reg ^ feedback) >> 1) | setMask;
    return 1;
  }
  reg = (reg >> 1) & clearMask;
  return 0;
}

// A key byte as a signed 8-bit value widened to 32 bits: 0x80 and above fill the upper bits.
std::uint32_t widenSigned(char byte) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
}

}  // namespace

std::string cipherFallbackKey() {
  const char* name = platform::settingName(platform::Setting::CipherFallbackKey);
  if (auto key = usableFallbackKey(platform::setting(platform::Setting::CipherFallbackKey))) return *key;
  platform::tracef("ARACrypt: %s is not 12 non-zero bytes in hexadecimal; using the default\n", name);
  if (auto key = usableFallbackKey(platform::defaultSetting(platform::Setting::CipherFallbackKey))) {
    return *key;
  }
  platform::tracef("ARACrypt: the built-in %s is unusable; the registers keep their start values\n", name);
  return std::string(kSeedLength, '\0');
}

ARACrypt::ARACrypt()
    : registerA_(kStartA),
      registerB_(kStartB),
      registerC_(kStartC),
      feedbackA_(kFeedbackA),
      feedbackB_(kFeedbackB),
      feedbackC_(kFeedbackC),
      clearA_(~kSetA),
      clearB_(~kSetB),
      clearC_(~kSetC),
      setA_(kSetA),
      setB_(kSetB),
      setC_(kSetC) {}

void ARACrypt::setKey(const char* key) {
  key_ = key != nullptr ? key : "";
  std::string seed = key_.empty() ? cipherFallbackKey() : key_;
  // Repeat the key from its start up to 12 bytes; bytes from the 13th on play no part.
  for (std::size_t i = 0; seed.size() < kSeedLength; ++i) seed.push_back(seed[i]);
  for (std::size_t i = 0; i < 4; ++i) {
    registerA_ = (registerA_ << 8) | widenSigned(seed[i]);
    registerB_ = (registerB_ << 8) | widenSigned(seed[i + 4]);
    registerC_ = (registerC_ << 8) | widenSigned(seed[i + 8]);
  }
  if (registerA_ == 0) registerA_ = kStartA;
  if (registerB_ == 0) registerB_ = kStartB;
  if (registerC_ == 0) registerC_ = kStartC;
}

std::string ARACrypt::getKey() const { return key_; }

void ARACrypt::transformByte(unsigned char& byte) {
  std::uint32_t outB = registerB_ & 1u;
  std::uint32_t outC = registerC_ & 1u;
  unsigned keystream = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (stepRegister(registerA_, feedbackA_, setA_, clearA_) != 0) {
      outB = stepRegister(registerB_, feedbackB_, setB_, clearB_);
    } else {
      outC = stepRegister(registerC_, feedbackC_, setC_, clearC_);
    }
    keystream = ((keystream << 1) | (outB ^ outC)) & 0xFFu;
  }
  const auto result = static_cast<unsigned char>(byte ^ keystream);
  if (result != 0) byte = result;
}

void ARACrypt::transformText(const char* key, std::string& text) {
  setKey(key);
  const std::size_t length = text.size();
  for (std::size_t i = 0; i < length; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    transformByte(byte);
    text[i] = static_cast<char>(byte);
  }
}

std::string encipherForStorage(const char* key, const std::string& password) {
  std::string text = password.substr(0, password.find('\0'));
  ARACrypt().transformText(key, text);
  return kStoredPrefix + toHex(text);
}

std::string decipherStored(const char* key, const std::string& stored) {
  const std::size_t prefixLength = std::strlen(kStoredPrefix);
  std::optional<std::string> bytes;
  if (stored.compare(0, prefixLength, kStoredPrefix) == 0) bytes = fromHex(stored.substr(prefixLength));
  std::string text = bytes ? *bytes : stored;
  text.resize(std::strlen(text.c_str()));
  ARACrypt().transformText(key, text);
  return text.substr(0, text.find('\0'));
}

}  // namespace util
