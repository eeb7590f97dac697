#include "platform/crypto/Ed25519.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace platform {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

const unsigned char* bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

Pkey publicKeyFrom(std::string_view raw) {
  if (raw.size() != kEd25519KeySize) return nullptr;
  return Pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(raw), raw.size()));
}

Pkey privateKeyFrom(std::string_view raw) {
  if (raw.size() != kEd25519KeySize) return nullptr;
  return Pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(raw), raw.size()));
}

std::optional<std::string> rawKey(EVP_PKEY* key, bool privateHalf) {
  std::string out(kEd25519KeySize, '\0');
  std::size_t length = out.size();
  auto* data = reinterpret_cast<unsigned char*>(out.data());
  const int ok = privateHalf ? EVP_PKEY_get_raw_private_key(key, data, &length)
                             : EVP_PKEY_get_raw_public_key(key, data, &length);
  if (ok != 1 || length != kEd25519KeySize) return std::nullopt;
  return out;
}

// A read-only mapping of a whole regular file; an empty file maps to an empty view.
class MappedFile {
 public:
  MappedFile(const std::filesystem::path& file, std::uint64_t maxSize) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) <= maxSize) {
      size_ = static_cast<std::size_t>(info.st_size);
      if (size_ == 0) {
        ok_ = true;
      } else {
        void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
          data_ = static_cast<const char*>(data);
          ok_ = true;
        }
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool ok() const { return ok_; }
  std::string_view content() const {
    return data_ == nullptr ? std::string_view() : std::string_view(data_, size_);
  }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool ok_ = false;
};

}  // namespace

bool ed25519Verify(std::string_view message, std::string_view signature, std::string_view publicKey) {
  if (signature.size() != kEd25519SignatureSize) return false;
  Pkey key = publicKeyFrom(publicKey);
  MdCtx ctx(EVP_MD_CTX_new());
  if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return false;
  return EVP_DigestVerify(ctx.get(), bytes(signature), signature.size(), bytes(message), message.size()) == 1;
}

bool ed25519VerifyFile(const std::filesystem::path& file, std::string_view signature,
                       std::string_view publicKey, std::uint64_t maxSize) {
  const MappedFile mapped(file, maxSize);
  return mapped.ok() && ed25519Verify(mapped.content(), signature, publicKey);
}

std::optional<Ed25519KeyPair> ed25519Generate() {
  Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  if (!key) return std::nullopt;
  auto privateKey = rawKey(key.get(), true);
  auto publicKey = rawKey(key.get(), false);
  if (!privateKey || !publicKey) return std::nullopt;
  return Ed25519KeyPair{std::move(*privateKey), std::move(*publicKey)};
}

std::optional<std::string> ed25519Sign(std::string_view message, std::string_view privateKey) {
  Pkey key = privateKeyFrom(privateKey);
  MdCtx ctx(EVP_MD_CTX_new());
  if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return std::nullopt;
  }
  std::string signature(kEd25519SignatureSize, '\0');
  std::size_t length = signature.size();
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes(message),
                     message.size()) != 1 ||
      length != kEd25519SignatureSize) {
    return std::nullopt;
  }
  return signature;
}

std::optional<std::string> ed25519SignFile(const std::filesystem::path& file, std::string_view privateKey) {
  const MappedFile mapped(file, UINT64_MAX);
  if (!mapped.ok()) return std::nullopt;
  return ed25519Sign(mapped.content(), privateKey);
}

std::optional<std::string> ed25519PublicKeyOf(std::string_view privateKey) {
  Pkey key = privateKeyFrom(privateKey);
  if (!key) return std::nullopt;
  return rawKey(key.get(), false);
}

bool writeEncryptedPrivateKey(const std::filesystem::path& file, std::string_view privateKey,
                              const std::string& passphrase) {
  Pkey key = privateKeyFrom(privateKey);
  Bio memory(BIO_new(BIO_s_mem()));
  if (passphrase.empty() || !key || !memory ||
      PEM_write_bio_PKCS8PrivateKey(memory.get(), key.get(), EVP_aes_256_cbc(), passphrase.data(),
                                    static_cast<int>(passphrase.size()), nullptr, nullptr) != 1) {
    return false;
  }
  char* pem = nullptr;
  const long length = BIO_get_mem_data(memory.get(), &pem);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = length > 0 && ::write(fd, pem, static_cast<std::size_t>(length)) == length;
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(file.c_str());
  return ok;
}

std::optional<std::string> readEncryptedPrivateKey(const std::filesystem::path& file,
                                                   const std::string& passphrase) {
  Bio in(BIO_new_file(file.c_str(), "r"));
  if (!in) return std::nullopt;
  // The default password callback takes the last argument as the zero-terminated passphrase.
  Pkey key(PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, const_cast<char*>(passphrase.c_str())));
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return std::nullopt;
  return rawKey(key.get(), true);
}

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> fromHex(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = value(text[i]), low = value(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high << 4 | low);
  }
  return out;
}

}  // namespace platform
