#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the service reads the free-text fields of a stored product.
namespace vdrasvc {

// The first number in a price text as util::normalizePrice leaves it ("$1,299.00" is 1299.00,
// "1.299,00 EUR" is 1299.00, "39,00 EUR" is 39.00). None when the text holds no digit.
std::optional<double> parsePrice(std::string_view text);

// Coupons travel in the other-data text as "coupon=<code>" between ";" separators.
bool hasCoupon(std::string_view otherData);

// Splits a tag text at commas; each tag trimmed of blanks, empty ones dropped.
std::vector<std::string> splitTags(std::string_view text);

// Quote doubling as the client applies it before sending: every "''" becomes "'" again.
std::string undoubleQuotes(std::string_view text);

}  // namespace vdrasvc
