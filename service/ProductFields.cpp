#include "detail/ProductFields.h"

#include <cstdlib>

#include "Util/PriceText.h"
#include "platform/core/TextSplit.h"

namespace vdrasvc {

std::optional<double> parsePrice(std::string_view price) {
  // The client stores captured prices in this form; a price typed into Edit Record, or a search's
  // price range, arrives as typed and is read alike.
  const std::string text = util::normalizePrice(price);
  std::size_t i = 0;
  while (i < text.size() && !(text[i] >= '0' && text[i] <= '9')) ++i;
  if (i == text.size()) return std::nullopt;
  const bool negative = i > 0 && text[i - 1] == '-';
  std::string number;
  bool seenPoint = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      number.push_back(ch);
    } else if (ch == '.' && !seenPoint) {
      seenPoint = true;
      number.push_back('.');
    } else {
      break;
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);
  return negative ? -value : value;
}

bool hasCoupon(std::string_view otherData) {
  for (const std::string_view piece : platform::splitText(otherData, ";")) {
    if (piece.size() > 7 && piece.substr(0, 7) == "coupon=") return true;
  }
  return false;
}

std::vector<std::string> splitTags(std::string_view text) {
  std::vector<std::string> tags;
  for (std::string_view tag : platform::splitText(text, ",")) {
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
    if (!tag.empty()) tags.emplace_back(tag);
  }
  return tags;
}

std::string undoubleQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') ++i;
  }
  return out;
}

}  // namespace vdrasvc
