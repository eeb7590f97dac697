#include "vindaraws/detail/VdraSha1.h"

#include <cstdio>
#include <cstring>

namespace Vdra {
namespace {

std::uint32_t rotl(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

// Clears memory in a way the compiler may not drop, so no message bytes linger.
void wipe(void* p, std::size_t n) {
  volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
  while (n--) *b++ = 0;
}

}  // namespace

VdraSha1::~VdraSha1() {
  wipe(buffer_, sizeof buffer_);
  wipe(state_, sizeof state_);
  wipe(digest_, sizeof digest_);
}

void VdraSha1::reset() {
  state_[0] = 0x67452301u;
  state_[1] = 0xEFCDAB89u;
  state_[2] = 0x98BADCFEu;
  state_[3] = 0x10325476u;
  state_[4] = 0xC3D2E1F0u;
  count_[0] = count_[1] = 0;
  std::memset(buffer_, 0, sizeof buffer_);
}

void VdraSha1::transform(std::uint32_t state[5], const std::uint8_t block[64]) {
  std::uint32_t w[80];
  for (int i = 0; i < 16; ++i) {
    w[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
           (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
  }
  for (int i = 16; i < 80; ++i) w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (int i = 0; i < 80; ++i) {
    std::uint32_t f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    const std::uint32_t t = rotl(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = rotl(b, 30);
    b = a;
    a = t;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  wipe(w, sizeof w);
}

void VdraSha1::update(const unsigned char* bytes, std::uint32_t length) {
  std::uint32_t used = (count_[0] >> 3) & 63;
  const std::uint32_t lowBefore = count_[0];
  count_[0] += length << 3;
  if (count_[0] < lowBefore) ++count_[1];
  count_[1] += length >> 29;

  std::uint32_t i = 0;
  if (used + length >= 64) {
    i = 64 - used;
    std::memcpy(buffer_ + used, bytes, i);
    transform(state_, buffer_);
    for (; i + 63 < length; i += 64) transform(state_, bytes + i);
    used = 0;
  }
  std::memcpy(buffer_ + used, bytes + i, length - i);
}

void VdraSha1::final() {
  std::uint8_t length[8];
  for (int i = 0; i < 4; ++i) {
    length[i] = static_cast<std::uint8_t>(count_[1] >> (24 - 8 * i));
    length[4 + i] = static_cast<std::uint8_t>(count_[0] >> (24 - 8 * i));
  }
  static const unsigned char kPad80 = 0x80;
  static const unsigned char kZero = 0;
  update(&kPad80, 1);
  while (((count_[0] >> 3) & 63) != 56) update(&kZero, 1);
  update(length, 8);
  for (int i = 0; i < 20; ++i) {
    digest_[i] = static_cast<std::uint8_t>(state_[i / 4] >> (24 - 8 * (i % 4)));
  }
  wipe(buffer_, sizeof buffer_);
  wipe(state_, sizeof state_);
  wipe(count_, sizeof count_);
}

void VdraSha1::reportHash(std::string* report, int type) const {
  if (!report) return;
  if (type != kHex && type != kDecimal) {
    *report += "Error: Unknown report type!";
    return;
  }
  char item[8];
  for (int i = 0; i < 20; ++i) {
    const char* format = type == kHex ? (i ? " %02X" : "%02X") : (i ? " %u" : "%u");
    std::snprintf(item, sizeof item, format, unsigned{digest_[i]});
    *report += item;
  }
}

}  // namespace Vdra

namespace VdraServiceClient {

std::string hashPassword(const std::string& password) {
  Vdra::VdraSha1 sha;
  sha.reset();
  // Up to the first zero byte, as a zero-terminated password text would be read.
  const std::size_t length = std::strlen(password.c_str());
  sha.update(reinterpret_cast<const unsigned char*>(password.data()), static_cast<std::uint32_t>(length));
  sha.final();
  std::string report;
  sha.reportHash(&report, Vdra::VdraSha1::kHex);
  sha.reset();
  return report;
}

}  // namespace VdraServiceClient
