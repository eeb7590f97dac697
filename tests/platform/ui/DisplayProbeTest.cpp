#include "platform/ui/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "TempFolder.h"

namespace {

// Sets the display variables for one case and puts the test's own back afterwards.
struct DisplayEnvironment : testing::Test {
  static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                           "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"};
  std::map<std::string, std::optional<std::string>> saved;

  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  void use(const std::map<std::string, std::string>& values) {
    for (const char* name : kNames) unsetenv(name);
    for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
  }
};

TEST_F(DisplayEnvironment, DisplaysThatDoNotAnswerAreNotAvailable) {
  const struct {
    std::map<std::string, std::string> environment;
    bool available;
  } cases[] = {
      {{}, false},
      {{{"DISPLAY", ":4242"}}, false},
      {{{"DISPLAY", "127.0.0.1:4242"}}, false},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":4242"}}, false},
      {{{"WAYLAND_DISPLAY", "vindara-no-compositor"},
        {"XDG_SESSION_TYPE", "wayland"},
        {"XDG_RUNTIME_DIR", "/tmp"}},
       false},
      {{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/nonexistent/wayland-0"}}, false},
      // A platform without a display server is taken as named.
      {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
      {{{"QT_QPA_PLATFORM", "xcb;offscreen"}, {"DISPLAY", ":4242"}}, true},
      {{{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":4242"}}, false},
  };
  for (const auto& c : cases) {
    use(c.environment);
    std::string described;
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    EXPECT_EQ(platform::ui::displayAvailable(), c.available) << described;
  }
}

TEST_F(DisplayEnvironment, WaylandCompositorThatAcceptsIsAvailable) {
  testing_support::TempFolder folder("vindara-wayland");
  const std::string socketPath = (folder / "wayland-7").string();
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);

  use({{"WAYLAND_DISPLAY", "wayland-7"},
       {"XDG_RUNTIME_DIR", folder.path().string()},
       {"XDG_SESSION_TYPE", "wayland"}});
  EXPECT_TRUE(platform::ui::displayAvailable());
  use({{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", socketPath}});
  EXPECT_TRUE(platform::ui::displayAvailable()) << "absolute socket path";
  // X11 is preferred whenever DISPLAY is set, so a dead X server is not saved by the compositor.
  use({{"DISPLAY", ":4242"}, {"WAYLAND_DISPLAY", socketPath}, {"XDG_SESSION_TYPE", "wayland"}});
  EXPECT_FALSE(platform::ui::displayAvailable());
  // Outside a Wayland session the toolkit would not choose the compositor.
  use({{"WAYLAND_DISPLAY", socketPath}});
  EXPECT_FALSE(platform::ui::displayAvailable());
  ::close(listener);
}

}  // namespace
