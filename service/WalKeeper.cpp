#include "detail/WalKeeper.h"

#include <exception>

#include "detail/ServiceLog.h"
#include "SqliteDb.h"

namespace vdrasvc {
namespace {

void checkpoint(SqliteDb& db, int mode) {
  // SQLITE_BUSY only means that readers or a writer kept part of the log; the next round goes on.
  sqlite3_wal_checkpoint_v2(db.handle(), nullptr, mode, nullptr, nullptr);
}

}  // namespace

WalKeeper::WalKeeper(std::filesystem::path database, std::function<bool()> idle,
                     std::chrono::milliseconds period, std::uintmax_t truncateAbove)
    : database_(std::move(database)), idle_(std::move(idle)), period_(period), truncateAbove_(truncateAbove) {
  thread_ = std::thread(&WalKeeper::loop, this);
}

WalKeeper::~WalKeeper() {
  {
    platform::MutexLock lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void WalKeeper::loop() {
  try {
    SqliteDb db(database_);
    const std::filesystem::path log = database_.string() + "-wal";
    bool truncated = false;
    platform::MutexLock lock(mutex_);
    while (true) {
      const auto due = std::chrono::steady_clock::now() + period_;
      while (!stopping_ && wake_.waitUntil(lock, due)) {
      }
      if (stopping_) break;
      lock.unlock();
      if (idle_ && idle_()) {
        // Once per idle spell: an idle service writes nothing more to the log.
        if (!truncated) checkpoint(db, SQLITE_CHECKPOINT_TRUNCATE);
        truncated = true;
      } else {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(log, missing);
        checkpoint(
            db, !missing && size > truncateAbove_ ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE);
        truncated = false;
      }
      lock.lock();
    }
    lock.unlock();
    checkpoint(db, SQLITE_CHECKPOINT_TRUNCATE);
  } catch (const std::exception& failure) {
    logLine("log checkpoints stopped: %s", failure.what());
  }
}

}  // namespace vdrasvc
