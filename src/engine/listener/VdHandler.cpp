#include "engine/listener/VdHandler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Util/ConfigFile.h"
#include "engine/listener/detail/VdTcpSocket.h"
#include "engine/listener/VdraIntake.h"
#include "engine/listener/detail/VdPageTextPool.h"
#include "platform/core/Paths.h"
#include "platform/core/Trace.h"

namespace Vdra {

VdHandler::VdHandler(VdraTask* router) : router_(router), pageTexts_(std::make_shared<VdPageTextPool>()) {}

bool VdHandler::listen(int port) {
  if (port < 0 || port > 0xffff) return false;
  auto listener = std::make_unique<platform::net::ListenSocket>(
      [router = router_, budget = &budget_, pageTexts = pageTexts_](int fd) {
        return std::make_unique<VdTcpSocket>(fd, router, budget, pageTexts);
      });
  if (listener->bind("127.0.0.1", static_cast<std::uint16_t>(port), "tcp", kBacklog) != 0) return false;
  listener_ = listener.get();
  add(std::move(listener));
  return true;
}

void VdHandler::runLoop() {
  std::chrono::milliseconds wait = std::chrono::seconds(1);
  while (!stop_.load(std::memory_order_acquire)) {
    select(wait);
    wait = closeSilent();
    destroyMarked();
  }
}

std::chrono::milliseconds VdHandler::closeSilent() {
  using namespace std::chrono;
  const auto now = VdTcpSocket::Clock::now();
  const milliseconds limit = silenceLimit();
  milliseconds wait = seconds(1);
  for (const auto& socket : sockets()) {
    auto* connection = dynamic_cast<VdTcpSocket*>(socket.get());
    if (connection == nullptr || connection->closeAndDelete() || !connection->midMessage()) continue;
    const auto silent = duration_cast<milliseconds>(now - connection->lastByteAt());
    if (silent >= limit) {
      connection->closeFor("connection silent in the middle of a message, closed\n");
    } else {
      wait = std::min(wait, limit - silent);
    }
  }
  return wait;
}

bool VdHandler::makeRoom() {
  VdTcpSocket* evicted = nullptr;
  for (const auto& socket : sockets()) {
    auto* connection = dynamic_cast<VdTcpSocket*>(socket.get());
    if (connection == nullptr || connection->closeAndDelete() || connection->completedAMessage()) continue;
    if (evicted == nullptr || connection->lastByteAt() < evicted->lastByteAt()) evicted = connection;
  }
  if (evicted == nullptr) return false;
  evicted->closeFor("connection limit reached: the longest silent connection without a message closed\n");
  return true;
}

void VdHandler::requestStop() {
  stop_.store(true, std::memory_order_release);
  wake();
}

void createDetectorListener(VdHandler& handler) {
  util::ConfigFile keywords(platform::mapPath("c:\\Program Files\\Vindara\\detector_keywords.ini").string());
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
