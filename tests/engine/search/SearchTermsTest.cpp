#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/search/VdraSearchTask.h"

namespace {

using Terms = std::vector<std::string>;

struct TermCase {
  const char* text;
  Terms keywords;
  Terms websites;
};

const TermCase kTermCases[] = {
    {R"(shoes "red dress" -cheap or blue)",
     {"+shoes", R"(+"red dress")", "-cheap", "blue"},
     {"shoes", R"("red dress")", "-cheap", "or", "blue"}},
    {"a or b", {"a", "b"}, {"a", "or", "b"}},
    {"a OR b", {"a", "b"}, {"a", "OR", "b"}},
    {"+x -y", {"+x", "-y"}, {"+x", "-y"}},
    {"*", {"*"}, {"*"}},
    {"a-b", {R"(+"a-b")"}, {R"("a-b")"}},
    {"a+b", {R"(+"a+b")"}, {R"("a+b")"}},
    {"x AND y and z", {"+x", "+y", "+z"}, {"x", "AND", "y", "and", "z"}},
    {R"(+"word" next)", {R"(+"word")", "+next"}, {R"(+"word")", "next"}},
    {R"(shoes "red dress)", {"+shoes"}, {"shoes"}},  // an open phrase at the end is dropped
    {R"(-"my shop" shoes)", {R"(-"my shop")", "+shoes"}, {R"(-"my shop")", "shoes"}},
    {"my-shop", {R"(+"my-shop")"}, {R"("my-shop")"}},
    {"  a   b  ", {"+a", "+b"}, {"a", "b"}},  // runs of blanks make no empty terms
    {"", {}, {}},
    {"- + b", {"+b"}, {"b"}},  // a bare sign names nothing
    {R"(" spaced words")", {R"(+" spaced words")"}, {R"(" spaced words")"}},
    // After "or" a term carries no sign of its own, a minus included.
    {R"(a or "b c" or -d)", {"a", R"("b c")", "d"}, {"a", "or", R"("b c")", "or", "-d"}},
    {R"("a b" or c)", {R"("a b")", "c"}, {R"("a b")", "or", "c"}},
    {"or a", {"a"}, {"or", "a"}},
};

TEST(SearchTerms, KeywordAndWebsiteGrammar) {
  for (const auto& c : kTermCases) {
    EXPECT_EQ(Vdra::VdraSearchTask::splitKeywords(c.text), c.keywords) << c.text;
    EXPECT_EQ(Vdra::VdraSearchTask::splitWebsites(c.text), c.websites) << c.text;
  }
}

}  // namespace
