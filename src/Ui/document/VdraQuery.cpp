#include "Ui/document/VdraQuery.h"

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

int findResultRow(const VdraQuery& query, const std::string& recordId, int hint) {
  const auto& rows = query.resultRows;
  const auto holds = [&](std::size_t index) {
    return rows[index] != nullptr && rows[index]->recordId == recordId;
  };
  if (hint >= 0 && static_cast<std::size_t>(hint) < rows.size() && holds(static_cast<std::size_t>(hint)))
    return hint;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (holds(index)) return static_cast<int>(index);
  }
  return -1;
}

signed char timeRangeIndexOf(const std::string& timeRange) {
  static const char* const kRanges[] = {"today", "yesterday", "week", "month", "year"};
  const std::string lower = util::toLowerText(timeRange);
  for (int i = 0; i < 5; ++i) {
    if (lower == kRanges[i]) return static_cast<signed char>(i + 1);
  }
  return 0;
}
