#pragma once

#include <cstdint>
#include <string>

namespace util {

// The cipher under which the remembered login password is kept in gen_config.ini: a symmetric
// stream cipher over byte texts. Its keystream comes from three shift registers in Galois form
// (32, 31 and 29 bits) stepped stop-and-go: register A is stepped for every keystream bit and
// its output decides whether B or C is stepped; the keystream bit is B's latest output bit XOR
// C's. Enciphering and deciphering are the same operation.
//
// A byte whose result would be zero is left as it was, so a text without zero bytes never gains
// one (the stored value stays a C string). The price is that a zero byte in the input does not
// survive a round trip; passwords never hold one.
//
// Not shared: each user makes its own object and uses it on one thread.
class ARACrypt {
 public:
  ARACrypt();
  virtual ~ARACrypt() = default;

  // setKey(key), then transformByte on every byte of `text` in place. The text keeps its length.
  virtual void transformText(const char* key, std::string& text);

  // Stores the key (null counts as empty) and loads the registers from its first 12 bytes,
  // repeated from the start when it is shorter. An empty key selects VDRA_CIPHER_FALLBACK_KEY.
  // A register that the key leaves at zero gets its start value.
  virtual void setKey(const char* key);

  // The key as last given to setKey: empty when it was empty, although the fallback was used.
  virtual std::string getKey() const;

  // Applies the next eight keystream bits to `byte`; successive calls continue one stream.
  virtual void transformByte(unsigned char& byte);

 private:
  std::string key_;
  std::uint32_t registerA_;
  std::uint32_t registerB_;
  std::uint32_t registerC_;
  std::uint32_t feedbackA_;
  std::uint32_t feedbackB_;
  std::uint32_t feedbackC_;
  std::uint32_t clearA_;
  std::uint32_t clearB_;
  std::uint32_t clearC_;
  std::uint32_t setA_;
  std::uint32_t setB_;
  std::uint32_t setC_;
};

// The fallback key's 12 bytes: VDRA_CIPHER_FALLBACK_KEY read as 24 hexadecimal digits. A value
// that is not 12 non-zero bytes is refused with a trace line (the value itself is never written)
// and the compiled-in default is used; when that is unusable too, 12 zero bytes, which leave
// every register at its start value.
std::string cipherFallbackKey();

// The stored form of a password enciphered under `key`: "hex:" and two lower-case hexadecimal
// digits per enciphered byte. The raw enciphered bytes may hold line ends, "=", blanks and bytes
// of 0x80 or more, which a settings file would split or trim; this form survives it. The
// password is taken up to its first zero byte.
std::string encipherForStorage(const char* key, const std::string& password);

// The password of a value written by encipherForStorage. A value without the "hex:" form (one
// stored raw by an earlier version) is deciphered as it is, up to its first zero byte; that
// works as long as the settings file kept its bytes.
std::string decipherStored(const char* key, const std::string& stored);

}  // namespace util
