#include "platform/core/TextSplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::EmptyPieces;

struct SplitCase {
  std::string text;
  std::string separators;
  EmptyPieces empties;
  std::vector<std::string> pieces;
};

TEST(TextSplit, Cases) {
  const std::vector<SplitCase> cases = {
      {"", ";", EmptyPieces::Keep, {""}},
      {"", ";", EmptyPieces::Drop, {}},
      {"a", ";", EmptyPieces::Keep, {"a"}},
      {"a;b;c", ";", EmptyPieces::Keep, {"a", "b", "c"}},
      {";a;;b;", ";", EmptyPieces::Keep, {"", "a", "", "b", ""}},
      {";a;;b;", ";", EmptyPieces::Drop, {"a", "b"}},
      {";;", ";", EmptyPieces::Keep, {"", "", ""}},
      {";;", ";", EmptyPieces::Drop, {}},
      {"a/b\\c*d", "/\\*", EmptyPieces::Keep, {"a", "b", "c", "d"}},
      {"a b", "", EmptyPieces::Keep, {"a b"}},
      {std::string("a\0b", 3), std::string("\0", 1), EmptyPieces::Keep, {"a", "b"}},
  };
  for (const SplitCase& c : cases) {
    const auto views = platform::splitText(c.text, c.separators, c.empties);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.pieces)
        << "\"" << c.text << "\" at \"" << c.separators << "\"";
  }
}

}  // namespace
