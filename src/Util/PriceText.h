#pragma once

#include <string>
#include <string_view>

namespace util {

// A captured price text as it is stored, and as the service reads its number from: shops write
// both "1,299.00" and "39,00 EUR", and only the second one's comma is a decimal separator.
//
// A number is a digit followed by digits and separators (",", ".", blank, and the UTF-8 no-break
// and narrow no-break spaces), each separator directly followed by a digit. When a number's last
// separator is a comma followed by one or two digits that end it, that comma becomes "." and every
// other separator of the number followed by exactly three digits is removed ("1.299,00 EUR" is
// "1299.00 EUR"). Every other comma of the text is removed ("1,299.00" is "1299.00", "39,-" is
// "39-"); everything else stays as it is, so "0,125" (grouping) is "0125" and "$12.99" is kept.
std::string normalizePrice(std::string_view text);

}  // namespace util
