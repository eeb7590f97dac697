#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Mutex.h"

namespace vdrasvc {

// Values worked out by searches, each tied to the generation of the database it was worked
// out at (search_generation, which every change a search can see moves on). A value is handed
// out only for the same key at the same generation, so it is always exact: a change anywhere
// makes every older entry useless. Thread-safe.
template <typename Value>
class GenerationCache {
 public:
  explicit GenerationCache(std::size_t capacity) : capacity_(capacity) {}
  GenerationCache(const GenerationCache&) = delete;
  GenerationCache& operator=(const GenerationCache&) = delete;

  // The value kept for `key` when it was worked out at `generation`.
  std::optional<Value> find(const std::string& key, std::int64_t generation) const {
    platform::MutexLock lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.generation != generation) return std::nullopt;
    return it->second.value;
  }

  // Keeps `value` for `key` worked out at `generation`. A full table first drops the entries
  // of other generations, then everything.
  void keep(const std::string& key, std::int64_t generation, Value value) {
    platform::MutexLock lock(mutex_);
    if (entries_.size() >= capacity_ && !entries_.contains(key)) {
      std::erase_if(entries_,
                    [generation](const auto& entry) { return entry.second.generation != generation; });
      if (entries_.size() >= capacity_) entries_.clear();
    }
    entries_.insert_or_assign(key, Entry{generation, std::move(value)});
  }

 private:
  struct Entry {
    std::int64_t generation;
    Value value;
  };
  const std::size_t capacity_;
  mutable platform::Mutex mutex_;
  std::unordered_map<std::string, Entry> entries_ GUARDED_BY(mutex_);
};

// The products a keyword expression of the full-text index matches, by product id, as read in
// one snapshot. `inverted`: the set holds the products the expression does not match (a search
// with excluded words only).
class MatchSet {
 public:
  MatchSet(std::vector<bool> hits, int hitCount, bool inverted, int products)
      : hits_(std::move(hits)), count_(inverted ? products - hitCount : hitCount), inverted_(inverted) {}

  bool contains(std::int64_t id) const {
    const bool hit =
        id >= 0 && static_cast<std::size_t>(id) < hits_.size() && hits_[static_cast<std::size_t>(id)];
    return hit != inverted_;
  }
  int count() const { return count_; }

 private:
  std::vector<bool> hits_;
  int count_;
  bool inverted_;
};

// What the stores of one database file (one per worker thread) keep between searches: the
// totals by the searches' conditions, and the match sets of keyword searches by their
// expressions, so that paging through a large result, or many users asking the same, neither
// counts it again nor reads every product's texts to find the page. Never share one between two
// files, whose generations mean different things.
struct SearchCache {
  GenerationCache<int> totals{1024};
  // A set takes one bit per product id: a few dozen at most.
  GenerationCache<std::shared_ptr<const MatchSet>> matches{32};
};

}  // namespace vdrasvc
