#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace vdrasvc {

// Decides which requests may be read and held at once against a budget of bytes, so that a
// request that fits never waits behind one that does not. Each request asks for its share; it
// is admitted at once when the share fits beside what is held (one larger than the whole budget
// only when nothing is held), else it waits. A waiting request does not hold back later ones
// that fit, with one exception that keeps a large request from being passed over forever: once
// the oldest waiting one would fit beside the requests admitted before it asked, those admitted
// after it are all that stand in its way, and nothing more is admitted until it is. So it waits
// at most for the requests held when it asked plus those that passed it before then.
//
// A plain value of the front end, on its thread only. Requests are named by an id of the
// caller's (the connection's descriptor), unique among the requests held or waiting.
class RequestBudget {
 public:
  explicit RequestBudget(std::uint64_t limit) : limit_(limit) {}

  // Asks room for request `id`. True: admitted, it counts until release(id). False: it waits;
  // a later release() names it when it is admitted.
  bool ask(int id, std::uint64_t share);

  // Request `id` no longer counts: answered, closed, or given up while waiting (an unknown id
  // is ignored). Returns the waiting requests this admits, oldest first; they count from now.
  std::vector<int> release(int id);

  std::uint64_t held() const { return held_; }

 private:
  struct Request {
    int id;
    std::uint64_t share;
    std::uint64_t ticket;  // the order of asking
  };

  bool fits(std::uint64_t used, std::uint64_t share) const { return used == 0 || used + share <= limit_; }
  // The shares held of the requests that asked before `ticket`.
  std::uint64_t heldBefore(std::uint64_t ticket) const;
  // True when the oldest waiting request stands only behind requests that passed it.
  bool oldestHasPrecedence() const;
  // Admits what the rules allow, oldest first; returns the ids admitted.
  std::vector<int> admitWaiting();
  void hold(const Request& request);

  std::uint64_t limit_;
  std::uint64_t nextTicket_ = 0;
  std::uint64_t held_ = 0;
  std::map<int, Request> admitted_;
  std::deque<Request> waiting_;  // oldest first
};

}  // namespace vdrasvc
