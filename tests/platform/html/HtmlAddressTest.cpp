// Resolving a page's addresses against the page's own.
#include <gtest/gtest.h>

#include <string>

#include "platform/html/HtmlAddress.h"

namespace {

using platform::html::addressScheme;
using platform::html::resolveAddress;

struct Resolution {
  const char* base;
  const char* reference;
  const char* expected;
};

class HtmlAddress : public ::testing::TestWithParam<Resolution> {};

TEST_P(HtmlAddress, ResolvesAsABrowserDoes) {
  const Resolution& c = GetParam();
  EXPECT_EQ(resolveAddress(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
}

// The normal and abnormal examples of the generic syntax, and what pages write.
constexpr const char* kBase = "http://a/b/c/d;p?q";
INSTANTIATE_TEST_SUITE_P(
    Table, HtmlAddress,
    ::testing::Values(Resolution{kBase, "g", "http://a/b/c/g"}, Resolution{kBase, "./g", "http://a/b/c/g"},
                      Resolution{kBase, "g/", "http://a/b/c/g/"}, Resolution{kBase, "/g", "http://a/g"},
                      Resolution{kBase, "//g", "http://g"}, Resolution{kBase, "?y", "http://a/b/c/d;p?y"},
                      Resolution{kBase, "g?y#s", "http://a/b/c/g?y#s"},
                      Resolution{kBase, "#s", "http://a/b/c/d;p?q#s"},
                      Resolution{kBase, "", "http://a/b/c/d;p?q"}, Resolution{kBase, ".", "http://a/b/c/"},
                      Resolution{kBase, "..", "http://a/b/"}, Resolution{kBase, "../g", "http://a/b/g"},
                      Resolution{kBase, "../../../../g", "http://a/g"},
                      Resolution{kBase, "/./g", "http://a/g"}, Resolution{kBase, "g/../h", "http://a/b/c/h"},
                      // A scheme of its own stands, lower-cased; blanks and line breaks go.
                      Resolution{kBase, "  HTTPS://shop.example/x.png\n", "https://shop.example/x.png"},
                      Resolution{kBase, "java\nscript:alert(1)", "javascript:alert(1)"},
                      Resolution{kBase, "data:image/png;base64,AA", "data:image/png;base64,AA"},
                      Resolution{"http://shop.example", "img/a.png", "http://shop.example/img/a.png"},
                      Resolution{"about:blank", "a.png", ""}, Resolution{"", "a.png", ""}));

TEST(HtmlAddressScheme, LowerCaseOrEmpty) {
  EXPECT_EQ(addressScheme("HTTP://x"), "http");
  EXPECT_EQ(addressScheme("/relative:path"), "");
  EXPECT_EQ(addressScheme("no-colon"), "");
}

}  // namespace
