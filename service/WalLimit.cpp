#include "detail/WalLimit.h"

#include <chrono>
#include <thread>

namespace vdrasvc {
namespace {

// The log's own header, before its frames.
constexpr std::uint64_t kLogHeaderBytes = 32;
// How long a truncation keeps trying while another checkpoint holds the log (the busy time-out
// of the connection covers each try's wait for readers and writers).
constexpr auto kTruncateTries = std::chrono::seconds(10);

}  // namespace

void WalLimit::watch(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    frameBytes_ = static_cast<std::uint64_t>(sqlite3_column_int64(statement, 0)) + 24;
  }
  sqlite3_finalize(statement);
  sqlite3_wal_hook(db, &WalLimit::afterCommit, this);
}

int WalLimit::afterCommit(void* self, sqlite3* db, const char* name, int frames) {
  auto* limit = static_cast<WalLimit*>(self);
  if (kLogHeaderBytes + static_cast<std::uint64_t>(frames) * limit->frameBytes_ > limit->limit_) {
    limit->truncate(db, name);
  }
  return SQLITE_OK;  // the commit stands either way
}

void WalLimit::truncate(sqlite3* db, const char* name) {
  const std::uint64_t seen = truncations_;
  platform::MutexLock lock(mutex_);
  if (truncations_ != seen) return;  // truncated by another thread since this commit
  const auto giveUp = std::chrono::steady_clock::now() + kTruncateTries;
  // SQLITE_BUSY: another checkpoint runs (the periodic one), or readers outlasted the busy
  // time-out; anything else ends the attempt (the next commit past the limit tries again).
  while (sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ++truncations_;
}

}  // namespace vdrasvc
