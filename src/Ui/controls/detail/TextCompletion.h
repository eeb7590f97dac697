#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The completion shared by the search box and the edit with completion: over a list sorted by
// byte comparison, the entries that start with the typed text form one run; the first of them
// completes it.
namespace Vdra::completion {

// Index of the first entry of `sorted` that starts with `typed` (case counts), if any.
std::optional<std::size_t> firstMatch(const std::vector<std::string>& sorted, const std::string& typed);

// The selection to set after completing: the one before, (start, end), when it ends inside the
// typed text; otherwise from the end of the typed text to the end, so that the completed part is
// selected and typing replaces it (-1: to the end). Lengths in characters.
std::pair<int, int> selectionAfter(std::pair<int, int> before, int typedLength);

// Where `text` goes in `sorted`: before the first entry that is not smaller.
std::size_t insertionPoint(const std::vector<std::string>& sorted, const std::string& text);

}  // namespace Vdra::completion
