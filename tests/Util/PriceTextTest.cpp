#include "Util/PriceText.h"

#include <gtest/gtest.h>

namespace {

#define NBSP "\xC2\xA0"
#define NNBSP "\xE2\x80\xAF"
#define EURO "\xE2\x82\xAC"
#define RUPEE "\xE2\x82\xB9"

struct PriceCase {
  const char* text;
  const char* stored;
};

const PriceCase kPriceCases[] = {
    // A comma before one or two final digits is the decimal separator.
    {EURO "39,00", EURO "39.00"},
    {"3,50 " EURO, "3.50 " EURO},
    {"0,99 " EURO, "0.99 " EURO},
    {EURO " 39,90", EURO " 39.90"},
    {"12,5", "12.5"},
    {"39,00 " EURO " inkl. MwSt.", "39.00 " EURO " inkl. MwSt."},
    {"Nur 9,99.", "Nur 9.99."},
    {"39,00" NBSP EURO, "39.00" NBSP EURO},
    {"39,00 - 49,00 " EURO, "39.00 - 49.00 " EURO},
    // ... and the number's other separators before three digits are grouping.
    {"1.299,00 " EURO, "1299.00 " EURO},
    {"1 299,00 " EURO, "1299.00 " EURO},
    {"1" NBSP "299,00 " EURO, "1299.00 " EURO},
    {"1" NNBSP "299,00 " EURO, "1299.00 " EURO},
    {"1.299.999,5", "1299999.5"},
    // Every other comma is removed; the rest stays.
    {"1,299.00", "1299.00"},
    {"1,299", "1299"},
    {"12,345,678", "12345678"},
    {RUPEE "1,29,999", RUPEE "129999"},
    {"$12.99", "$12.99"},
    {"12.5", "12.5"},
    {"1 299.00", "1 299.00"},
    {"39,-", "39-"},
    {"0,125 " EURO, "0125 " EURO},
    {"Preis: 12,-, jetzt 9,90", "Preis: 12- jetzt 9.90"},
    {"", ""},
};

TEST(NormalizePrice, DecimalCommaBecomesAPointAndGroupingGoes) {
  for (const auto& c : kPriceCases) EXPECT_EQ(util::normalizePrice(c.text), c.stored) << c.text;
}

}  // namespace
