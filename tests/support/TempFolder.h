#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes out of scope.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "vindara-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes `bytes` to `file`, replacing it; creates missing parent folders.
void writeFile(const std::filesystem::path& file, const std::string& bytes);

// The whole content of `file`, or an empty text when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// The permission bits of `file` (with set-id and sticky bits), or 0 when it cannot be read.
unsigned fileMode(const std::filesystem::path& file);

}  // namespace testing_support
