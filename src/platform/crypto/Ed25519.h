#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Detached Ed25519 signatures: checking downloads against a built-in public key, and, on the
// release side, making keys and signing files. Keys and signatures are raw bytes in
// std::string (32-byte keys, 64-byte signatures). Every function may be called from any thread.
namespace platform {

inline constexpr std::size_t kEd25519KeySize = 32;
inline constexpr std::size_t kEd25519SignatureSize = 64;

// True only when `signature` is a valid signature of `message` under `publicKey`. A key or
// signature of the wrong length is simply not valid.
bool ed25519Verify(std::string_view message, std::string_view signature, std::string_view publicKey);

// As ed25519Verify for the whole content of `file` (mapped, not copied). False as well when
// the file cannot be read, is not a regular file or is larger than `maxSize`.
bool ed25519VerifyFile(const std::filesystem::path& file, std::string_view signature,
                       std::string_view publicKey, std::uint64_t maxSize);

struct Ed25519KeyPair {
  std::string privateKey;  // secret: never print or log it
  std::string publicKey;
};

// A fresh key pair from the system's random source; empty on failure.
std::optional<Ed25519KeyPair> ed25519Generate();

// The signature of `message`, or empty when `privateKey` is not a key.
std::optional<std::string> ed25519Sign(std::string_view message, std::string_view privateKey);

// The signature of the whole content of `file`; empty when it cannot be read.
std::optional<std::string> ed25519SignFile(const std::filesystem::path& file, std::string_view privateKey);

// The public half of `privateKey`.
std::optional<std::string> ed25519PublicKeyOf(std::string_view privateKey);

// Stores `privateKey` in `file` as PKCS#8 PEM enciphered with AES-256 under `passphrase`. The
// file must not exist yet: it is created exclusively, readable only by its owner. False on
// any failure (an empty passphrase included), with no file left behind.
bool writeEncryptedPrivateKey(const std::filesystem::path& file, std::string_view privateKey,
                              const std::string& passphrase);

// The key that writeEncryptedPrivateKey stored; empty when the file cannot be read, the
// passphrase is wrong or the key is not an Ed25519 key.
std::optional<std::string> readEncryptedPrivateKey(const std::filesystem::path& file,
                                                   const std::string& passphrase);

// Lower-case hexadecimal text of `bytes`, and back (empty for text that is not hexadecimal).
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view text);

}  // namespace platform
