#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vdrasvc {

// The stored form of a customer's secret. The client sends the SHA-1 text of the password
// (unsalted, so it is as good as the password to whoever reads it); the service keeps only a
// salted, slow verifier of that text:
//   "pbkdf2-sha256$<iterations>$<salt, hex>$<derived key, hex>"
// Each verifier records its own iteration count, so raising the default later keeps old ones
// working. Thread-safe (OpenSSL's PBKDF2 and random generator).
//
// A verifier run costs most of a second of one core, so a flood of logins could keep every
// worker of the service hashing. create() and check() take one of a process-wide number of
// slots; when all are taken they throw VerifierBusy at once instead of waiting for one, so the
// workers not hashing stay free for everything else.
class PasswordVerifier {
 public:
  // Thrown by create() and check() when setConcurrencyLimit()'s number of runs is going on.
  class VerifierBusy : public std::runtime_error {
   public:
    VerifierBusy() : std::runtime_error("too many password checks at once") {}
  };
  // At most `limit` runs at once (the service: its workers minus one); 0, the default: no
  // limit. Set it before the workers start.
  static void setConcurrencyLimit(int limit);

  static constexpr int kDefaultIterations = 310000;

  // A new verifier with a fresh 16-byte random salt. Throws std::runtime_error when OpenSSL
  // cannot produce random bytes.
  static std::string create(std::string_view secret, int iterations = kDefaultIterations);

  // True when `secret` matches `verifier`. The keys are compared in constant time; a malformed
  // verifier never matches.
  static bool check(std::string_view secret, std::string_view verifier);
};

// `count` random bytes written as lower-case hexadecimal, from OpenSSL's generator.
std::string randomHex(std::size_t count);

// A random 128-bit identifier in the usual 8-4-4-4-12 hexadecimal form (version 4 layout).
std::string randomGuid();

// True for text in the 8-4-4-4-12 hexadecimal form of randomGuid() (any letter case).
bool isGuidText(std::string_view text);

}  // namespace vdrasvc
