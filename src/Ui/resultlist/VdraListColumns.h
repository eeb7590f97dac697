#pragma once

#include <array>
#include <cstdint>
#include <string>

struct VdraListState;

// The result list's fixed columns and their sort directions. Shared by the list (header, rows
// mode cells, direction bits) and the main view (the order text of a sort request).
namespace VdraListColumns {

struct Column {
  const char* caption;
  const char* field;  // null: the column cannot be sorted
  int width;
  int firstDirection;  // index into kDirectionTexts
  std::uint32_t bit;   // the column's sort bit
};

inline constexpr int kCount = 6;
inline constexpr int kItem = 0;
inline constexpr int kPrice = 1;
inline constexpr int kUser = 2;
inline constexpr int kWebsite = 3;
inline constexpr int kDate = 4;
inline constexpr int kTags = 5;
inline constexpr std::uint32_t kUnsortableBit = 0x80;

inline constexpr const char* kDirectionTexts[2] = {"DESC", "ASC"};

inline constexpr std::array<Column, kCount> kColumns = {{
    {"Item", "prod_name", 190, 0, 0x01},
    {"Price", "prod_price", 60, 1, 0x10},
    {"User Name", "cust_guid", 80, 0, 0x20},
    {"Website", "prod_url", 120, 0, 0x08},
    {"Date", "date_inserted", 80, 1, 0x40},
    {"Tags", nullptr, 100, 0, kUnsortableBit},
}};

// Bit i set exactly when column i sorts "ASC" first (Price and Date).
std::uint32_t initialDirectionBits();

// A fresh list state: scroll position 0, the first directions, no selection.
VdraListState initialState();

// The order text for `column` by the direction bits stored with a query ("date_inserted ASC"
// when bit (1 << column) is set, else "... DESC"); empty for the Tags column or an index out of
// range.
std::string orderText(std::uint32_t directionBits, int column);

}  // namespace VdraListColumns
