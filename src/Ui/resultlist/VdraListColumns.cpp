#include "Ui/resultlist/VdraListColumns.h"

#include "Ui/document/VdraQuery.h"

namespace VdraListColumns {

std::uint32_t initialDirectionBits() {
  std::uint32_t bits = 0;
  for (int i = 0; i < kCount; ++i) {
    if (kColumns[i].firstDirection == 1) bits |= 1u << i;
  }
  return bits;
}

VdraListState initialState() {
  VdraListState state;
  state.directionBits = initialDirectionBits();
  return state;
}

std::string orderText(std::uint32_t directionBits, int column) {
  if (column < 0 || column >= kCount || kColumns[column].field == nullptr) return {};
  const bool ascending = (directionBits & (1u << column)) != 0;
  return std::string(kColumns[column].field) + " " + kDirectionTexts[ascending ? 1 : 0];
}

}  // namespace VdraListColumns
