#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/core/Mutex.h"

namespace vdrasvc {

// Keeps the database's write-ahead log short. The workers read and write all the time, so
// SQLite's own checkpoints rarely find a moment to start the log over and it would only grow.
// A thread of its own, with its own connection: every period a passive checkpoint (copies what
// it can, blocks nobody); when `idle` says no request is open, or when the log has grown past
// `truncateAbove` under load, a truncating one that gives the file back (under load it holds
// new writers back for the moment it takes); and a last truncating one when the keeper ends.
// Owned by main; `idle` is called on the keeper's thread.
class WalKeeper {
 public:
  WalKeeper(std::filesystem::path database, std::function<bool()> idle,
            std::chrono::milliseconds period = std::chrono::milliseconds(250),
            std::uintmax_t truncateAbove = 32u << 20);
  ~WalKeeper();
  WalKeeper(const WalKeeper&) = delete;
  WalKeeper& operator=(const WalKeeper&) = delete;

 private:
  void loop();

  std::filesystem::path database_;
  std::function<bool()> idle_;
  std::chrono::milliseconds period_;
  std::uintmax_t truncateAbove_;
  platform::Mutex mutex_;
  platform::ConditionVariable wake_;
  bool stopping_ GUARDED_BY(mutex_) = false;
  std::thread thread_;
};

}  // namespace vdrasvc
