#include "platform/core/TextSplit.h"

namespace platform {

std::vector<std::string_view> splitText(std::string_view text, std::string_view separators,
                                        EmptyPieces empties) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    if (!piece.empty() || empties == EmptyPieces::Keep) pieces.push_back(piece);
    if (end == text.size()) return pieces;
    start = end + 1;
  }
}

}  // namespace platform
