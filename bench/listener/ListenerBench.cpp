// PAGE throughput of the plug-in listener, from the plug-in's socket to the capture context in the
// Router's queue, beside the floor that any listener doing the same job pays, in the same program.
// Every benchmark takes two arguments: connections, and the page size in KiB (1024: 1 MiB pages).
//
//   BM_ListenerPages/<connections>/<KiB>   the real handler, intake and a counting Router task
//   BM_PageFloor/<connections>/<KiB>       the least any listener doing the same job pays: poll(2)
//                                          and recv of at most 16400 bytes at a time into one
//                                          buffer per connection, each readable socket drained;
//                                          for each complete page, page-recved.html rewritten with
//                                          it and one copy of it made (what the Router is
//                                          handed) into memory already in use: a fresh
//                                          allocation each time can cost page faults, which no
//                                          listener needs to pay. The goal: BM_ListenerPages at
//                                          0.8 of this or better.
//   BM_RawLoopbackRead/<connections>/<KiB> poll(2) and recv of the same bytes, thrown away
//
// Beside the rate, each reports CPU seconds per GB of pages: "usr/GB" and "sys/GB" of the whole
// process (the writers' sends included, the same for all three) and "rx/GB" of the receiving
// thread alone (the handler's loop; the benchmark's own thread for the floors).
//
// Compare in one process, interleaved: --benchmark_enable_random_interleaving
// --benchmark_repetitions=N, over several process runs.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "CountingRouter.h"
#include "LoopbackClient.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraEngineGlobals.h"
#include "engine/core/VdraSession.h"
#include "engine/core/VdraTask.h"
#include "engine/listener/VdHandler.h"
#include "engine/listener/VdWireReader.h"
#include "engine/listener/VdraSocketHelper.h"
#include "platform/core/Trace.h"

namespace {

constexpr int kPagesPerConnection = 4;

// A PAGE message whose HTML is `kib` KiB of product markup (both keywords occur near its start).
const std::string& pageMessage(std::int64_t kib) {
  static std::map<std::int64_t, std::string> messages;  // the benchmarks run one at a time
  std::string& message = messages[kib];
  if (message.empty()) {
    std::string html = "<html><body><b>Phone</b> Price $19.99 ";
    const std::size_t size = static_cast<std::size_t>(kib) * 1024;
    while (html.size() < size) html += "<div class=\"row\"><span>some product text</span></div>\n";
    html.resize(size);
    message = Vdra::encodeWireMessage("PAGE", 1, "http://shop.example/item?id=1\n" + html);
  }
  return message;
}

int connectTo(std::uint16_t port) {
  const int fd = testing_support::connectToLoopback(port);
  if (fd < 0) std::abort();
  return fd;
}

// Each client thread writes its pages over its own connection.
void sendPages(const std::vector<int>& clients, const std::string& message) {
  std::vector<std::thread> writers;
  for (int fd : clients) {
    writers.emplace_back([fd, &message] {
      for (int i = 0; i < kPagesPerConnection; ++i) {
        if (!testing_support::sendAll(fd, message)) std::abort();
      }
    });
  }
  for (auto& writer : writers) writer.join();
}

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

double threadSeconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds spent from its creation to report(): the process's user and system time, and the
// receiving thread's time (the clock of pthread_getcpuclockid). Reported per GB of pages.
class CpuMeter {
 public:
  explicit CpuMeter(clockid_t receiver) : receiver_(receiver) {
    ::getrusage(RUSAGE_SELF, &start_);
    receiverStart_ = threadSeconds(receiver_);
  }

  void report(benchmark::State& state, double bytes) const {
    rusage end{};
    ::getrusage(RUSAGE_SELF, &end);
    const double gb = bytes / 1e9;
    state.counters["usr/GB"] = (seconds(end.ru_utime) - seconds(start_.ru_utime)) / gb;
    state.counters["sys/GB"] = (seconds(end.ru_stime) - seconds(start_.ru_stime)) / gb;
    state.counters["rx/GB"] = (threadSeconds(receiver_) - receiverStart_) / gb;
  }

 private:
  clockid_t receiver_;
  rusage start_{};
  double receiverStart_ = 0;
};

clockid_t clockOf(std::thread& thread) {
  clockid_t clock{};
  if (::pthread_getcpuclockid(thread.native_handle(), &clock) != 0) std::abort();
  return clock;
}

// Bytes of pages the benchmark moved in all its iterations.
double pageBytes(const benchmark::State& state) {
  return static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)) * kPagesPerConnection *
         static_cast<double>(pageMessage(state.range(1)).size());
}

void reportBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(pageBytes(state)));
}

// A private install root and working folder, a logged-in user with capture on, and keywords that
// every benchmark page matches.
void prepareEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  static char folder[] = "/tmp/vindara-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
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
  const std::string& message = pageMessage(state.range(1));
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
  sendPages(clients, message);
  router->waitFor(expected);
  const CpuMeter cpu(clockOf(loop));
  for (auto _ : state) {
    expected += connections * kPagesPerConnection;
    sendPages(clients, message);
    router->waitFor(expected);
  }
  cpu.report(state, pageBytes(state));
  reportBytes(state);
  for (int fd : clients) ::close(fd);
  handler.requestStop();
  loop.join();
  Vdra::VdraTask::stopAll();
  Vdra::VdraTask::deleteAll();
}

// Connections of the plug-in's kind to a plain listening socket of the benchmark's own: the client
// ends and the accepted ends, ready for poll(2).
struct RawConnections {
  explicit RawConnections(int connections) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where = testing_support::loopbackAddress();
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

clockid_t ownClock() {
  clockid_t clock{};
  if (::pthread_getcpuclockid(::pthread_self(), &clock) != 0) std::abort();
  return clock;
}

void BM_RawLoopbackRead(benchmark::State& state) {
  const int connections = static_cast<int>(state.range(0));
  const std::string& message = pageMessage(state.range(1));
  RawConnections raw(connections);
  const std::size_t perIteration =
      static_cast<std::size_t>(connections) * kPagesPerConnection * message.size();
  const CpuMeter cpu(ownClock());
  for (auto _ : state) {
    std::thread writers([&] { sendPages(raw.clients, message); });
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
  cpu.report(state, pageBytes(state));
  reportBytes(state);
}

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
  const std::string& message = pageMessage(state.range(1));
  RawConnections raw(connections);
  const std::size_t pageSize = message.size();
  // One page buffer per connection, read into as the bytes come, until the socket is drained.
  std::vector<std::unique_ptr<char[]>> pages;
  std::vector<std::size_t> filled(static_cast<std::size_t>(connections), 0);
  for (int i = 0; i < connections; ++i) pages.push_back(std::make_unique<char[]>(pageSize));
  std::size_t copied = 0;
  std::string copy;  // what the Router is handed: each page copied into the room of the last
  const CpuMeter cpu(ownClock());
  for (auto _ : state) {
    std::thread writers([&] { sendPages(raw.clients, message); });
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
            copy.assign(page);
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
  cpu.report(state, pageBytes(state));
  benchmark::DoNotOptimize(copied);
  reportBytes(state);
}

// Connections: one browser window, and all that the listener serves beside its listening socket.
// Pages of 100 KiB and of 1 MiB.
void pageArguments(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"connections", "KiB"})->ArgsProduct({{1, 63}, {100, 1024}});
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_ListenerPages)->Apply(pageArguments);
BENCHMARK(BM_PageFloor)->Apply(pageArguments);
BENCHMARK(BM_RawLoopbackRead)->Apply(pageArguments);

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
