#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>

#include "platform/core/Mutex.h"

namespace vdrasvc {

// Holds the write-ahead log of one database file to a size, for every connection of the
// process that watches it. SQLite calls each watched connection's hook after a commit, once the
// write lock is released, with the length of the log; once that is past the limit, the
// committing thread truncates the log (copies it into the database and empties it), and every
// other thread that commits meanwhile waits in its hook until that is done before it writes
// again. So the log holds at most the limit plus one transaction of each writing thread. The
// truncation waits for the searches that still read the log; writers wait the moment it takes.
// Shared by the workers' stores; must outlive the connections it watches. Any thread.
class WalLimit {
 public:
  explicit WalLimit(std::uint64_t limitBytes) : limit_(limitBytes) {}
  WalLimit(const WalLimit&) = delete;
  WalLimit& operator=(const WalLimit&) = delete;

  // Installs the hook on `db`, a connection in WAL mode (it replaces SQLite's own checkpoints
  // at commit).
  void watch(sqlite3* db);

 private:
  static int afterCommit(void* self, sqlite3* db, const char* name, int frames);
  void truncate(sqlite3* db, const char* name);

  const std::uint64_t limit_;
  std::atomic<std::uint64_t> frameBytes_{4096 + 24};  // a page and its frame header
  platform::Mutex mutex_;                             // held while one thread truncates
  std::atomic<std::uint64_t> truncations_{0};         // changed under mutex_
};

}  // namespace vdrasvc
