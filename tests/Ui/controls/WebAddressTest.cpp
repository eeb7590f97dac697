// Page addresses: the host text the lists show, and which addresses are opened at all.
#include <gtest/gtest.h>

#include <string>

#include "Ui/controls/VdraWebAddress.h"

namespace {

TEST(HostText, DropsTheSchemeAndThePath) {
  const struct {
    const char* address;
    const char* host;
  } cases[] = {
      {"http://shop.example/a/b?c", "shop.example"},
      {"https://secure.example/x", "secure.example"},
      {"shop.example/a", "shop.example"},
      {"http://a.example/https://b", "a.example"},  // "https://" stays once an "http://" went
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(hostText(c.address), c.host) << c.address;
}

TEST(OpenWebAddress, RefusesAnythingButWebAddresses) {
  for (const char* address : {"Change Password?", "file:///etc/passwd", "javascript:alert(1)", "-x",
                              "ftp://a.example", "", "/usr/bin/xterm"}) {
    EXPECT_FALSE(openWebAddress(address)) << address;
  }
}

}  // namespace
