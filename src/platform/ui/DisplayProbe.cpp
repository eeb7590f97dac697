#include "platform/ui/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/TextSplit.h"

namespace platform::ui {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Connects as the toolkit's X11 platform would (DISPLAY, its authority file included).
bool xServerAnswers() {
  if (environment("DISPLAY").empty()) return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

// The compositor's socket: WAYLAND_DISPLAY (default "wayland-0") under XDG_RUNTIME_DIR unless
// it is an absolute path.
bool waylandCompositorAnswers() {
  std::string name = environment("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  if (name.front() != '/') {
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    name = runtime + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

bool platformAvailable(std::string_view platform) {
  if (platform == "xcb") return xServerAnswers();
  if (platform.substr(0, 7) == "wayland") return waylandCompositorAnswers();
  return !platform.empty();
}

}  // namespace

bool displayAvailable() {
  const std::string chosen = environment("QT_QPA_PLATFORM");
  if (chosen.empty()) {
    // As the Application chooses: X11 whenever DISPLAY is set, else Wayland in its own session.
    if (!environment("DISPLAY").empty()) return xServerAnswers();
    return environment("XDG_SESSION_TYPE") == "wayland" && !environment("WAYLAND_DISPLAY").empty() &&
           waylandCompositorAnswers();
  }
  for (std::string_view platform : platform::splitText(chosen, ";")) {
    // A platform may carry options after a colon ("xcb:option").
    platform = platform.substr(0, platform.find(':'));
    if (platformAvailable(platform)) return true;
  }
  return false;
}

}  // namespace platform::ui
