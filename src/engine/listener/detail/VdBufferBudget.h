#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace Vdra {

// The one budget for the bytes that all plug-in connections of a listener buffer together: the
// message fields each connection holds and the rest of the message it is receiving, counted from
// the header's announced length on. A message that would take the total past the limit is
// refused, so no set of peers can make the listener hold more than the limit, whatever they
// announce. Owned by the VdHandler; the Collector thread charges and releases; the limit may be
// changed from any thread (tests set a small one).
class VdBufferBudget {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{256} << 20;

  // Moves a connection's charge from `charged` to `wanted`. A rise that would take the total past
  // the limit is refused: `charged` stays and false is returned. A fall is always taken.
  bool recharge(std::size_t& charged, std::size_t wanted) {
    const std::size_t others = total_ - charged;
    if (wanted > charged && wanted > limit() - std::min(others, limit())) return false;
    total_ = others + wanted;
    charged = wanted;
    return true;
  }

  // Gives a connection's whole charge back.
  void release(std::size_t& charged) { recharge(charged, 0); }

  std::size_t total() const { return total_; }
  std::size_t limit() const { return limit_.load(std::memory_order_relaxed); }
  void setLimit(std::size_t limit) { limit_.store(limit, std::memory_order_relaxed); }

 private:
  std::size_t total_ = 0;  // Collector thread only
  std::atomic<std::size_t> limit_{kDefaultLimit};
};

}  // namespace Vdra
