#include "engine/startup/VdraEngineStartup.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TempFolder.h"
#include "vindaraws/VdraProxySettings.h"
#include "engine/core/VdraSession.h"
#include "platform/core/Paths.h"

namespace {

using testing_support::TempFolder;
using testing_support::writeFile;

struct ProxyCase {
  const char* content;
  int mode;
  const char* host;
  int port;
};

const ProxyCase kProxyCases[] = {
    {"proxyconfig=2\nproxyserver=http://proxy.example\nproxyport=8080\n", 2, "proxy.example", 8080},
    {"proxyconfig=1\nproxyserver=proxy.example\nproxyport=3128\n", 1, "proxy.example", 3128},
    {"proxyconfig=0\nproxyserver=http://proxy.example\nproxyport=8080\n", 0, "", 0},
    {"", 0, "", 0},
    {"proxyconfig=2\n", 2, "1", 1},
    {"proxyconfig=2\nproxyserver=a//b//c\nproxyport=x\n", 2, "b//c", 0},
};

TEST(StartupProxySettings, ReadFromProxyConfig) {
  TempFolder folder;
  for (const auto& c : kProxyCases) {
    const auto file = folder / "proxy_config.ini";
    writeFile(file, c.content);
    Vdra::loadProxySettings(file);
    const Vdra::VdraProxySettings settings = Vdra::proxySettings();
    EXPECT_EQ(settings.mode, c.mode) << c.content;
    EXPECT_EQ(settings.host, c.host) << c.content;
    EXPECT_EQ(settings.port, c.port) << c.content;
    EXPECT_EQ(settings.user, "");
    EXPECT_EQ(settings.password, "");
  }
}

TEST(StartupProxySettings, LongTextsAreCut) {
  const Vdra::VdraProxySettings s(1, std::string(300, 'h'), 1, std::string(200, 'u'), "p");
  EXPECT_EQ(s.host.size(), 127u);
  EXPECT_EQ(s.user.size(), 127u);
  EXPECT_EQ(s.password, "p");
  const Vdra::VdraProxySettings noAuth(2, "h", 1, "u", "p");
  EXPECT_EQ(noAuth.user, "");
  EXPECT_EQ(noAuth.password, "");
}

TEST(StartupUpdater, StartsTheUpdaterBesideTheProgramByItsPath) {
  // The test program stands in for the main program: the updater is looked for beside it.
  const auto marker = platform::installRoot() / "updater-ran";
  const auto updater = platform::siblingProgram(platform::kUpdaterProgramName);
  std::filesystem::remove(updater);
  EXPECT_FALSE(Vdra::startUpdater());
  writeFile(updater, "#!/bin/sh\necho \"$#:$0\" > \"" + marker.string() + "\"\n");
  ::chmod(updater.c_str(), 0755);
  unsetenv("COMSPEC");
  const bool started = Vdra::startUpdater();
  for (int i = 0; i < 500 && started && testing_support::readFile(marker).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::filesystem::remove(updater);
  ASSERT_TRUE(started);
  EXPECT_EQ(testing_support::readFile(marker), "0:" + updater.string() + "\n");
}

TEST(Session, LoggedInOnlyWithAnId) {
  EXPECT_FALSE(Vdra::isLoggedIn());
  Vdra::sessionState().set("guid", "");
  EXPECT_TRUE(Vdra::isLoggedIn());
  EXPECT_EQ(Vdra::copySessionId(), "guid");
  Vdra::sessionState().clear();
  EXPECT_FALSE(Vdra::isLoggedIn());
}

}  // namespace
