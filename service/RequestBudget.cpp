#include "detail/RequestBudget.h"

#include <algorithm>

namespace vdrasvc {

bool RequestBudget::ask(int id, std::uint64_t share) {
  const Request request{id, share, nextTicket_++};
  if (fits(held_, share) && !oldestHasPrecedence()) {
    hold(request);
    return true;
  }
  waiting_.push_back(request);
  return false;
}

std::vector<int> RequestBudget::release(int id) {
  if (const auto found = admitted_.find(id); found != admitted_.end()) {
    held_ -= found->second.share;
    admitted_.erase(found);
  } else {
    const auto waiting =
        std::find_if(waiting_.begin(), waiting_.end(), [id](const Request& r) { return r.id == id; });
    if (waiting == waiting_.end()) return {};
    waiting_.erase(waiting);
  }
  return admitWaiting();
}

std::uint64_t RequestBudget::heldBefore(std::uint64_t ticket) const {
  std::uint64_t sum = 0;
  for (const auto& [id, request] : admitted_) {
    if (request.ticket < ticket) sum += request.share;
  }
  return sum;
}

bool RequestBudget::oldestHasPrecedence() const {
  return !waiting_.empty() && fits(heldBefore(waiting_.front().ticket), waiting_.front().share);
}

std::vector<int> RequestBudget::admitWaiting() {
  std::vector<int> admitted;
  // The oldest first, as long as each fits.
  while (!waiting_.empty() && fits(held_, waiting_.front().share)) {
    hold(waiting_.front());
    admitted.push_back(waiting_.front().id);
    waiting_.pop_front();
  }
  // The later ones pass it while it does not stand only behind those that passed it before.
  // Requests admitted here asked after it, so they do not change that.
  if (oldestHasPrecedence()) return admitted;
  for (auto it = waiting_.begin() + (waiting_.empty() ? 0 : 1); it != waiting_.end();) {
    if (fits(held_, it->share)) {
      hold(*it);
      admitted.push_back(it->id);
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  return admitted;
}

void RequestBudget::hold(const Request& request) {
  held_ += request.share;
  admitted_[request.id] = request;
}

}  // namespace vdrasvc
