#include "Ui/VdraQuery.h"

#include "Util/StringHelpers.h"

VdraResultRow::VdraResultRow(const Vdra::VdraProductRecord& record)
    : itemName(record.prodName),
      description(record.prodDesc),
      price(record.prodPrice),
      pageAddress(record.prodURL),
      user(record.enteredBy),
      date(record.dateEntered),
      review(record.prodReview),
      recordId(record.prodId),
      attributes(record.attributes),
      tags(record.tags),
      imageBytes(record.prodImage),
      imageSize(record.prodImage.size()) {}

signed char timeRangeIndexOf(const std::string& timeRange) {
  static const char* const kRanges[] = {"today", "yesterday", "week", "month", "year"};
  const std::string lower = util::toLowerText(timeRange);
  for (int i = 0; i < 5; ++i) {
    if (lower == kRanges[i]) return static_cast<signed char>(i + 1);
  }
  return 0;
}
