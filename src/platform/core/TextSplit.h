#pragma once

#include <string_view>
#include <vector>

namespace platform {

// Whether splitText() hands out the empty pieces between adjacent separators (and at the ends).
enum class EmptyPieces { Keep, Drop };

// The pieces of `text` between the bytes of `separators`, in order, as views into `text` (which
// must outlive them). Keeping empty pieces, n separator bytes give n + 1 pieces, so an empty text
// gives one empty piece. The one splitter of the tree; any thread.
std::vector<std::string_view> splitText(std::string_view text, std::string_view separators,
                                        EmptyPieces empties = EmptyPieces::Keep);

}  // namespace platform
