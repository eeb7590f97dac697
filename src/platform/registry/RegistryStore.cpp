#include "platform/registry/RegistryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/registry/HiveText.h"

namespace platform::registry {
namespace {

constexpr Hive kHives[] = {Hive::ClassesRoot, Hive::LocalMachine, Hive::CurrentUser};

// Holds the store's lock file, taken with flock(2); the kernel drops it if the process dies.
class StoreLock {
 public:
  explicit StoreLock(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) return;
    const auto file = folder / ".lock";
    fd_ = createFile(file, 0600);
    if (!fd_ && errno == EEXIST) fd_.reset(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd_) return;
    while (::flock(fd_.get(), LOCK_EX) != 0) {
      if (errno != EINTR) {
        fd_.reset();
        return;
      }
    }
  }
  // Closing the descriptor releases the lock.
  bool held() const { return fd_.valid(); }

 private:
  UniqueFd fd_;
};

// The file's bytes; empty text for a file that does not exist, nothing when it cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    return error && error != std::errc::no_such_file_or_directory ? std::nullopt
                                                                  : std::optional<std::string>("");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

struct Snapshot {
  Registry registry;
  std::array<std::string, 3> texts;
};

std::optional<Snapshot> load(const std::filesystem::path& folder) {
  Snapshot snapshot;
  for (const Hive hive : kHives) {
    const auto index = static_cast<std::size_t>(hive);
    auto text = readBytes(folder / hiveFileName(hive));
    if (!text) return std::nullopt;
    auto key = readHiveText(*text);
    if (!key) return std::nullopt;
    snapshot.texts[index] = std::move(*text);
    snapshot.registry.hives[index] = std::move(*key);
  }
  return snapshot;
}

}  // namespace

std::string_view hiveFileName(Hive hive) {
  switch (hive) {
    case Hive::ClassesRoot:
      return "HKEY_CLASSES_ROOT.keys";
    case Hive::LocalMachine:
      return "HKEY_LOCAL_MACHINE.keys";
    case Hive::CurrentUser:
      return "HKEY_CURRENT_USER.keys";
  }
  return {};
}

RegistryStore::RegistryStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path RegistryStore::defaultFolder() { return installRoot() / "registry"; }

com::HRESULT RegistryStore::update(const Change& change) const {
  const StoreLock lock(folder_);
  if (!lock.held()) return com::REGDB_E_WRITEREGDB;
  auto snapshot = load(folder_);
  if (!snapshot) return com::REGDB_E_WRITEREGDB;
  const com::HRESULT result = change(snapshot->registry);
  if (com::failed(result)) return result;

  std::array<bool, 3> saved{};
  for (const Hive hive : kHives) {
    const auto index = static_cast<std::size_t>(hive);
    const std::string text = writeHiveText(snapshot->registry[hive]);
    if (text == snapshot->texts[index]) continue;
    if (!replaceFile(folder_ / hiveFileName(hive), text)) {
      for (const Hive back : kHives) {
        const auto backIndex = static_cast<std::size_t>(back);
        if (saved[backIndex]) replaceFile(folder_ / hiveFileName(back), snapshot->texts[backIndex]);
      }
      return com::REGDB_E_WRITEREGDB;
    }
    saved[index] = true;
  }
  return result;
}

std::optional<Registry> RegistryStore::read() const {
  const StoreLock lock(folder_);
  if (!lock.held()) return std::nullopt;
  auto snapshot = load(folder_);
  if (!snapshot) return std::nullopt;
  return std::move(snapshot->registry);
}

}  // namespace platform::registry
