#pragma once

#include <cstdint>
#include <string>

namespace Vdra {

// SHA-1 (FIPS 180-1) over a message given in pieces. One object hashes one message at a time
// and may be reused: final() leaves it cleared, reset() starts a new message. Not shared
// between threads.
class VdraSha1 {
 public:
  enum ReportType { kHex = 0, kDecimal = 1 };

  VdraSha1() { reset(); }
  ~VdraSha1();
  VdraSha1(const VdraSha1&) = delete;
  VdraSha1& operator=(const VdraSha1&) = delete;

  // Loads the initial chaining values and sets the bit count to 0.
  void reset();

  // Adds `length` bytes to the message.
  void update(const unsigned char* bytes, std::uint32_t length);

  // Pads the message, writes the digest and clears the block buffer, the state and the count.
  void final();

  // Appends the digest to `report` as text: kHex gives "DA 39 A3 ..." (upper-case pairs with
  // single blanks between), kDecimal the byte values in decimal likewise; any other type gives
  // "Error: Unknown report type!". A null `report` is left alone.
  void reportHash(std::string* report, int type) const;

  const std::uint8_t* digest() const { return digest_; }

 private:
  static void transform(std::uint32_t state[5], const std::uint8_t block[64]);

  std::uint32_t state_[5];
  std::uint32_t count_[2];   // message length in bits, low word first
  std::uint8_t buffer_[64];  // bytes not yet processed
  std::uint8_t digest_[20] = {};
};

}  // namespace Vdra

namespace VdraServiceClient {

// The form in which a password reaches the service: the 59-character hexadecimal report of the
// SHA-1 digest of its bytes. Keeps nothing of the password; callable from any thread.
std::string hashPassword(const std::string& password);

}  // namespace VdraServiceClient
