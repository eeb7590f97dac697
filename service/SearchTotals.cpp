#include "SearchTotals.h"

#include <iterator>

namespace vdrasvc {

std::optional<int> SearchTotals::find(const std::string& criteria, std::int64_t generation) const {
  platform::MutexLock lock(mutex_);
  const auto it = entries_.find(criteria);
  if (it == entries_.end() || it->second.generation != generation) return std::nullopt;
  return it->second.total;
}

void SearchTotals::keep(const std::string& criteria, std::int64_t generation, int total) {
  platform::MutexLock lock(mutex_);
  if (entries_.size() >= capacity_ && !entries_.contains(criteria)) {
    std::erase_if(entries_, [generation](const auto& entry) { return entry.second.generation != generation; });
    if (entries_.size() >= capacity_) entries_.clear();
  }
  entries_[criteria] = {generation, total};
}

}  // namespace vdrasvc
