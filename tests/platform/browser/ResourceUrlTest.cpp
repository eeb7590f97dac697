#include "platform/browser/ResourceUrl.h"

#include <gtest/gtest.h>

namespace platform::browser {
namespace {

TEST(ResourceUrl, ReadsPagesAndTypedResources) {
  EXPECT_EQ(parseResourceUrl("res://libIEVdraBar.so/103"), (ResourceUrl{"libIEVdraBar.so", "HTML", "103"}));
  EXPECT_EQ(parseResourceUrl("RES://libIEVdraBar.so/javascript/263"),
            (ResourceUrl{"libIEVdraBar.so", "JAVASCRIPT", "263"}));
  const ResourceUrl page{"libIEVdraBar.so", "HTML", "103"};
  EXPECT_EQ(resolveResourceReference(page, "/image/251"), (ResourceUrl{"libIEVdraBar.so", "IMAGE", "251"}));
  EXPECT_EQ(toString(*resolveResourceReference(page, "/stylesheet/264")),
            "res://libIEVdraBar.so/STYLESHEET/264");
}

TEST(ResourceUrl, RefusesWhatIsNotAResourceAddress) {
  for (const char* bad : {"", "res://", "res://lib.so", "res://lib.so/", "http://lib.so/103",
                          "res://lib.so/a/b/c", "res://lib.so/../103", "res://lib.so/103?x", "res:///103"}) {
    EXPECT_FALSE(parseResourceUrl(bad)) << bad;
  }
  const ResourceUrl page{"lib.so", "HTML", "103"};
  for (const char* bad : {"image/251", "//other/251", "/", "/a/b/c", "http://x/1"}) {
    EXPECT_FALSE(resolveResourceReference(page, bad)) << bad;
  }
}

}  // namespace
}  // namespace platform::browser
