#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/com/Result.h"
#include "platform/registry/detail/RegistryKey.h"

// The file-backed key store that stands in for the system registry: the three hives the
// plug-in's registration touches, each one text file (platform/registry/HiveText.h) in one
// folder, by default <install root>/registry. A change reads all three under an flock'd lock
// file in that folder, applies itself in memory and saves the hives it changed whole; when a
// save fails, the hives saved before it are put back, so a change lands whole or not at all.
// Any thread and any process; the lock serialises them.
namespace platform::registry {

enum class Hive { ClassesRoot, LocalMachine, CurrentUser };

struct Registry {
  std::array<RegistryKey, 3> hives;
  RegistryKey& operator[](Hive hive) { return hives[static_cast<std::size_t>(hive)]; }
  const RegistryKey& operator[](Hive hive) const { return hives[static_cast<std::size_t>(hive)]; }
};

// The hive's file name in the store's folder ("HKEY_CLASSES_ROOT.keys" and so on).
std::string_view hiveFileName(Hive hive);

class RegistryStore {
 public:
  // `folder` defaults to <install root>/registry, read when the store is made.
  explicit RegistryStore(std::filesystem::path folder = defaultFolder());

  static std::filesystem::path defaultFolder();
  const std::filesystem::path& folder() const { return folder_; }

  using Change = std::function<com::HRESULT(Registry&)>;

  // Runs `change` on the current content and saves what it changed. The change's failure is
  // returned with nothing saved. REGDB_E_WRITEREGDB when the folder, the lock or a hive file
  // cannot be written, or a hive file cannot be read as a hive; the store is then unchanged.
  // Blocks while another thread or process changes the store.
  com::HRESULT update(const Change& change) const;

  // The current content (under the lock), or empty as for update().
  std::optional<Registry> read() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace platform::registry
