#include "Util/PriceText.h"

#include <vector>

namespace util {
namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The run of digits that starts at `from` (empty when none does).
std::string_view digitsAt(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && isDigit(text[end])) ++end;
  return text.substr(from, end - from);
}

// The separator that starts at `at`, or an empty view when none does.
std::string_view separatorAt(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  for (const std::string_view separator : {",", ".", " ", "\xC2\xA0", "\xE2\x80\xAF"}) {
    if (rest.starts_with(separator)) return rest.substr(0, separator.size());
  }
  return {};
}

// One separator of a number and the run of digits after it.
struct DigitGroup {
  std::string_view separator;
  std::string_view digits;
};

}  // namespace

std::string normalizePrice(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::vector<DigitGroup> groups;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!isDigit(text[at])) {
      if (text[at] != ',') out.push_back(text[at]);
      ++at;
      continue;
    }
    // A number: its leading digits, then each separator that a digit directly follows.
    const std::string_view leading = digitsAt(text, at);
    at += leading.size();
    groups.clear();
    for (;;) {
      const std::string_view separator = separatorAt(text, at);
      const std::string_view digits = separator.empty() ? separator : digitsAt(text, at + separator.size());
      if (digits.empty()) break;
      groups.push_back({separator, digits});
      at += separator.size() + digits.size();
    }

    const bool decimalComma =
        !groups.empty() && groups.back().separator == "," && groups.back().digits.size() <= 2;
    out.append(leading);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const DigitGroup& group = groups[i];
      const bool decimal = decimalComma && i + 1 == groups.size();
      const bool grouping = (decimalComma && group.digits.size() == 3) || group.separator == ",";
      if (decimal) {
        out.push_back('.');
      } else if (!grouping) {
        out.append(group.separator);
      }
      out.append(group.digits);
    }
  }
  return out;
}

}  // namespace util
