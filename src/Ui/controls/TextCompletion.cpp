#include "Ui/controls/detail/TextCompletion.h"

#include <algorithm>

namespace Vdra::completion {

std::optional<std::size_t> firstMatch(const std::vector<std::string>& sorted, const std::string& typed) {
  const std::size_t at = insertionPoint(sorted, typed);
  if (at < sorted.size() && sorted[at].compare(0, typed.size(), typed) == 0) return at;
  return std::nullopt;
}

std::pair<int, int> selectionAfter(std::pair<int, int> before, int typedLength) {
  if (before.second < typedLength) return before;
  return {typedLength, -1};
}

std::size_t insertionPoint(const std::vector<std::string>& sorted, const std::string& text) {
  return static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), text) - sorted.begin());
}

}  // namespace Vdra::completion
