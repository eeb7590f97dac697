#include "engine/listener/VdHandler.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Util/ConfigFile.h"
#include "engine/listener/VdTcpSocket.h"
#include "engine/listener/VdraIntake.h"
#include "platform/core/Paths.h"

namespace Vdra {

bool VdHandler::listen(int port) {
  if (port < 0 || port > 0xffff) return false;
  auto listener = std::make_unique<platform::net::ListenSocket>(
      [router = router_](int fd) { return std::make_unique<VdTcpSocket>(fd, router); });
  if (listener->bind("127.0.0.1", static_cast<std::uint16_t>(port), "tcp", kBacklog) != 0) return false;
  listener_ = listener.get();
  add(std::move(listener));
  return true;
}

void VdHandler::runLoop() {
  while (!stop_.load(std::memory_order_acquire)) select(std::chrono::seconds(1));
}

void VdHandler::requestStop() {
  stop_.store(true, std::memory_order_release);
  wake();
}

void createDetectorListener(VdHandler& handler) {
  ConfigFile keywords(platform::mapPath("c:\\Program Files\\Vindara\\detector_keywords.ini").string());
  const int port = detectorPort(keywords);
  const auto portFile = platform::mapPath("c:\\Program Files\\Vindara\\detector_port.ini");
  if (std::FILE* file = std::fopen(portFile.c_str(), "w")) {
    std::fprintf(file, "%d\n", port);
    std::fclose(file);
  }
  if (!handler.listen(port)) {
    std::fputs("Bind 8888 failed\n", stdout);
    std::fflush(stdout);
    std::exit(-1);
  }
}

}  // namespace Vdra
