#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/Mutex.h"

namespace vdrasvc {

// The totals of recent searches, each tied to the generation of the database it was counted
// at (search_generation, which every change a search can see moves on). A total is handed out
// only for the same criteria at the same generation, so it is always exact: a change anywhere
// makes every older entry useless. Counting a large result costs more than its page, and a
// user paging through one asks for the same total again and again.
//
// One instance serves all stores of one database file (one per worker thread); never share it
// between two files, whose generations mean different things. Thread-safe.
class SearchTotals {
 public:
  explicit SearchTotals(std::size_t capacity = 1024) : capacity_(capacity) {}
  SearchTotals(const SearchTotals&) = delete;
  SearchTotals& operator=(const SearchTotals&) = delete;

  // The total kept for `criteria` when it was counted at `generation`.
  std::optional<int> find(const std::string& criteria, std::int64_t generation) const;
  // Keeps `total` for `criteria` counted at `generation`. A full table first drops the entries
  // of other generations, then everything.
  void keep(const std::string& criteria, std::int64_t generation, int total);

 private:
  struct Entry {
    std::int64_t generation = 0;
    int total = 0;
  };
  const std::size_t capacity_;
  mutable platform::Mutex mutex_;
  std::unordered_map<std::string, Entry> entries_ GUARDED_BY(mutex_);
};

}  // namespace vdrasvc
