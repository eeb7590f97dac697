// The selectors of the test host's scripts find the same element with capture mode's highlights
// around the page's texts and pictures or without them.
#include "browser/PageSelector.h"

#include <gtest/gtest.h>

#include "platform/html/HtmlDocument.h"

namespace vindara::testing::browser {
namespace {

constexpr const char* kPlain =
    "<body><div id=top><h1>Shoe</h1></div>"
    "<div><p>a</p><p id=price>10</p><img id=second src=b.jpg><img id=third src=c.jpg></div></body>";
// The same page as capture mode leaves it: texts and pictures inside highlights.
constexpr const char* kCaptured =
    "<body><div id=top><h1><vindara>Shoe</vindara></h1></div>"
    "<div><p><vindara>a</vindara></p><p id=price><vindara>10</vindara></p>"
    "<vindara><img id=second src=b.jpg></vindara><vindara><img id=third src=c.jpg></vindara></div></body>";

struct SelectorCase {
  const char* selector;
  const char* found;  // the id or tag of the element found; "" for none
  const char* why;
};

const SelectorCase kCases[] = {
    {"#price", "price", ""},
    {"h1", "H1", ""},
    {"IMG", "second", ""},
    {"BODY[1]/DIV[2]/P[2]", "price", ""},
    {"body[1]/div[2]/img[2]", "third", ""},
    {"/*body[1]/*div[2]/*p[2]", "price", ""},
    {"BODY[1]/DIV[1]", "top", ""},
    {"#missing", "", "no element with id \"missing\""},
    {"table", "", "no table element"},
    {"BODY[1]/DIV[2]/P[3]", "", "BODY[1]/DIV[2] has no P[3]"},
    {"DIV[1]/P[1]", "", "a path starts with BODY[1]"},
    {"BODY[1]/DIV[x]", "", "bad step \"DIV[x]\" (NAME[i] wanted)"},
    {"BODY[1]/DIV[0]", "", "bad step \"DIV[0]\" (NAME[i] wanted)"},
    {"BODY[1]//P[1]", "", "bad step \"\" (NAME[i] wanted)"},
};

TEST(PageSelector, FindsTheSameElementWithHighlightsOrWithout) {
  for (const char* html : {kPlain, kCaptured}) {
    auto document = platform::html::Document::parse(html);
    for (const SelectorCase& c : kCases) {
      std::string why;
      platform::html::Element* element = findElement(*document, c.selector, &why);
      if (*c.found == '\0') {
        EXPECT_EQ(element, nullptr) << c.selector;
        EXPECT_EQ(why, c.why) << c.selector;
        continue;
      }
      ASSERT_NE(element, nullptr) << c.selector << " in " << html << ": " << why;
      const std::string* id = element->attribute("id");
      EXPECT_EQ(id ? *id : element->tagName(), c.found) << c.selector << " in " << html;
    }
  }
}

}  // namespace
}  // namespace vindara::testing::browser
