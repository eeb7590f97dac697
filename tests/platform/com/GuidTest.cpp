#include "platform/com/Guid.h"

#include <gtest/gtest.h>

namespace platform::com {
namespace {

TEST(Guid, TextReadsInEitherCaseAndPrintsUpperCase) {
  constexpr Guid kBar = guidOf("{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}");
  EXPECT_EQ(kBar.data1, 0x3F0A9C21u);
  EXPECT_EQ(kBar.data2, 0x7B44u);
  EXPECT_EQ(kBar.data3, 0x4E1Du);
  EXPECT_EQ(kBar.data4[0], 0x9A);
  EXPECT_EQ(kBar.data4[7], 0x31);
  EXPECT_EQ(kBar.toString(), "{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}");
  EXPECT_EQ(Guid::parse("{3f0a9c21-7b44-4e1d-9a62-5c8e1b7d0a31}"), kBar);
  EXPECT_EQ(Guid{}.toString(), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_TRUE(kNullGuid.isNull());
}

TEST(Guid, MalformedTextsGiveNothing) {
  const char* kBad[] = {
      "",
      "3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31",     // no braces
      "{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A3}",    // short
      "{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A311}",  // long
      "{3F0A9C21-7B44-4E1D-9A625C8E1B7D0A31-}",   // dash misplaced
      "{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A3G}",   // not a digit
      "{+F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}",
      "(3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31)",
  };
  for (const char* text : kBad) EXPECT_FALSE(Guid::parse(text)) << text;
}

}  // namespace
}  // namespace platform::com
