// PAGE throughput of the plug-in listener, from the plug-in's socket to the capture context in the
// Router's queue, beside the floor that any listener doing the same job pays, in the same program.
//
//   BM_ListenerPages/<connections>  the real handler, intake and a counting Router task
//   BM_PageFloor/<connections>      the least any listener doing the same job pays: poll(2) and
//                                   recv of the same bytes into one buffer per connection, each
//                                   readable socket drained; for each complete page,
//                                   page-recved.html rewritten with it and one copy of it made
//                                   (what the Router is handed). The goal: BM_ListenerPages at
//                                   0.8 of this or better.
//   BM_RawLoopbackRead/<connections> poll(2) and recv of the same bytes, thrown away
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "CountingRouter.h"
#include "LoopbackClient.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraTask.h"
#include "engine/listener/VdHandler.h"
#include "engine/listener/VdWireReader.h"
#include "engine/listener/VdraSocketHelper.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraSession.h"
#include "platform/core/Trace.h"

namespace {

constexpr int kPagesPerConnection = 4;

const std::string& pageMessage() {
  static const std::string message = [] {
    std::string html = "<html><body><b>Phone</b> Price $19.99 ";
    while (html.size() < (1u << 20)) html += "<div class=\"row\"><span>some product text</span></div>\n";
    return Vdra::encodeWireMessage("PAGE", 1, "http://shop.example/item?id=1\n" + html);
  }();
  return message;
}

int connectTo(std::uint16_t port) {
  const int fd = testing_support::connectToLoopback(port);
  if (fd < 0) std::abort();
  return fd;
}

// Each client thread writes its pages over its own connection.
void sendPages(const std::vector<int>& clients) {
  std::vector<std::thread> writers;
  for (int fd : clients) {
    writers.emplace_back([fd] {
      for (int i = 0; i < kPagesPerConnection; ++i) {
        if (!testing_support::sendAll(fd, pageMessage())) std::abort();
      }
    });
  }
  for (auto& writer : writers) writer.join();
}

// A private install root and working folder, a logged-in user with capture on, and keywords that
// every benchmark page matches.
void prepareEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  char folder[] = "/tmp/vindara-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  ::setenv("VINDARA_HOME", folder, 1);
  std::filesystem::current_path(folder);
  std::ofstream(std::filesystem::path(folder) / "detector_keywords.ini")
      << "[detector_port]\nport=0\n[keys]\nmatch=2\nnumber=2\nkey1=Phone\nkey2=price: $\n";
  Vdra::sessionState().set("bench", "");
  Vdra::captureEnabled = true;
  platform::setTraceSink([](std::string_view) {});
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();  // "match success!" lines
}

void BM_ListenerPages(benchmark::State& state) {
  prepareEngine();
  const int connections = static_cast<int>(state.range(0));
  auto* router = Vdra::VdraTask::create<CountingRouter>();
  Vdra::VdraTask::startAll();
  Vdra::VdHandler handler(router);
  if (!handler.listen(0)) std::abort();
  std::thread loop([&] { handler.runLoop(); });

  std::vector<int> clients;
  char greeting[22];
  for (int i = 0; i < connections; ++i) {
    clients.push_back(connectTo(handler.listenPort()));
    if (::recv(clients.back(), greeting, sizeof greeting, MSG_WAITALL) != 22) std::abort();
  }
  // One untimed round first: each connection's buffers reach their working size, as they do after
  // the first pages of a browsing session.
  int expected = connections * kPagesPerConnection;
  sendPages(clients);
  while (router->pages.load(std::memory_order_acquire) < expected) std::this_thread::yield();
  for (auto _ : state) {
    expected += connections * kPagesPerConnection;
    sendPages(clients);
    while (router->pages.load(std::memory_order_acquire) < expected) std::this_thread::yield();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * connections * kPagesPerConnection *
                          static_cast<std::int64_t>(pageMessage().size()));
  for (int fd : clients) ::close(fd);
  handler.requestStop();
  loop.join();
  Vdra::VdraTask::stopAll();
  Vdra::VdraTask::deleteAll();
}
BENCHMARK(BM_ListenerPages)->Arg(1)->Arg(63)->Unit(benchmark::kMillisecond)->UseRealTime();

// Connections of the plug-in's kind to a plain listening socket of the benchmark's own: the client
// ends and the accepted ends, ready for poll(2).
struct RawConnections {
  explicit RawConnections(int connections) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(listener, 64) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
      std::abort();
    }
    for (int i = 0; i < connections; ++i) {
      clients.push_back(connectTo(ntohs(where.sin_port)));
      served.push_back({::accept(listener, nullptr, nullptr), POLLIN, 0});
    }
  }
  ~RawConnections() {
    for (int fd : clients) ::close(fd);
    for (auto& entry : served) ::close(entry.fd);
    ::close(listener);
  }

  int listener = -1;
  std::vector<int> clients;
  std::vector<pollfd> served;
};

void BM_RawLoopbackRead(benchmark::State& state) {
  const int connections = static_cast<int>(state.range(0));
  RawConnections raw(connections);
  const std::size_t perIteration = static_cast<std::size_t>(connections) * kPagesPerConnection * pageMessage().size();
  for (auto _ : state) {
    std::thread writers([&] { sendPages(raw.clients); });
    std::size_t received = 0;
    char buffer[16400];
    while (received < perIteration) {
      ::poll(raw.served.data(), raw.served.size(), 1000);
      for (auto& entry : raw.served) {
        if ((entry.revents & POLLIN) == 0) continue;
        const ssize_t got = ::recv(entry.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) received += static_cast<std::size_t>(got);
      }
    }
    writers.join();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(perIteration));
}
BENCHMARK(BM_RawLoopbackRead)->Arg(1)->Arg(63)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rewrites page-recved.html with `page` in the cheapest way that leaves the file holding just the
// page: overwritten in place and cut to length (emptying it first makes the file system write it
// out at every close).
void rewriteDump(std::string_view page) {
  const int fd = ::open("page-recved.html", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, page.data(), page.size()) != static_cast<ssize_t>(page.size()) ||
      ::ftruncate(fd, static_cast<off_t>(page.size())) != 0) {
    std::abort();
  }
  ::close(fd);
}

void BM_PageFloor(benchmark::State& state) {
  prepareEngine();  // the same working folder for page-recved.html
  const int connections = static_cast<int>(state.range(0));
  RawConnections raw(connections);
  const std::size_t pageSize = pageMessage().size();
  // One page buffer per connection, read into as the bytes come, until the socket is drained.
  std::vector<std::unique_ptr<char[]>> pages;
  std::vector<std::size_t> filled(static_cast<std::size_t>(connections), 0);
  for (int i = 0; i < connections; ++i) pages.push_back(std::make_unique<char[]>(pageSize));
  std::size_t copied = 0;
  for (auto _ : state) {
    std::thread writers([&] { sendPages(raw.clients); });
    int left = connections * kPagesPerConnection;
    while (left > 0) {
      ::poll(raw.served.data(), raw.served.size(), 1000);
      for (std::size_t i = 0; i < raw.served.size(); ++i) {
        if ((raw.served[i].revents & POLLIN) == 0) continue;
        for (;;) {
          const std::size_t want = std::min<std::size_t>(pageSize - filled[i], 16400);
          const ssize_t got = ::recv(raw.served[i].fd, pages[i].get() + filled[i], want, MSG_DONTWAIT);
          if (got <= 0) break;
          filled[i] += static_cast<std::size_t>(got);
          if (filled[i] == pageSize) {
            const std::string_view page(pages[i].get(), pageSize);
            rewriteDump(page);
            const std::string copy(page);  // what the Router is handed
            copied += copy.size();
            filled[i] = 0;
            --left;
          }
          if (static_cast<std::size_t>(got) < want) break;
        }
      }
    }
    writers.join();
  }
  benchmark::DoNotOptimize(copied);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * connections * kPagesPerConnection *
                          static_cast<std::int64_t>(pageSize));
}
BENCHMARK(BM_PageFloor)->Arg(1)->Arg(63)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The results go to standard error: standard output carries the keyword matcher's lines, which
// the benchmark throws away.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(&std::cerr);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
