#include "Updater/signtool/VdraSignFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/crypto/Ed25519.h"

namespace Vdra {

namespace fs = std::filesystem;

namespace {

bool writeSignature(const fs::path& file, const std::string& signature) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, signature.data(), signature.size()) == static_cast<ssize_t>(signature.size());
  return ::close(fd) == 0 && written;
}

}  // namespace

std::optional<int> signFolder(const fs::path& folder, std::string_view privateKey) {
  if (!platform::ed25519PublicKeyOf(privateKey)) return std::nullopt;
  std::error_code error;
  int signedFiles = 0;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(error) || name.starts_with(".") || name.ends_with(".sig")) continue;
    const auto signature = platform::ed25519SignFile(entry.path(), privateKey);
    if (!signature || !writeSignature(entry.path().string() + ".sig", *signature)) return std::nullopt;
    ++signedFiles;
  }
  if (error) return std::nullopt;
  return signedFiles;
}

}  // namespace Vdra
