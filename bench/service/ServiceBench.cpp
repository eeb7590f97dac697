// Calls per second and latency of vindara-service with 8 concurrent clients: vindping beside
// the bare runtime answering constants (the floor of the transport), and advancedSearch over
// 100,000 and 1,000,000 stored products in the two shapes the program sends most (a keyword
// search sorted by price, and "*" sorted by date), each with the ping floor of the same run;
// the first keyword search after a change, on the store alone; and the ping again while 200
// slow peers trickle one byte a second; and the ping again while 8 requests of 60 MB are
// served, with the service's peak resident size. Clients send prepared HTTP requests over
// loopback sockets, one connection per call as the program's client does.
//
// Seeding a million products takes minutes: the seeded databases stay in the build folder
// (seeded-<count>.db) and every run works on a copy of them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "LoopbackClient.h"
#include "Migrations.h"
#include "ServiceProcess.h"
#include "ServiceSeed.h"
#include "ServiceStore.h"
#include "detail/SoapServer.h"
#include "SoapTexts.h"
#include "SqliteDb.h"
#include "TempFolder.h"
#include "soapH.h"
#include "VindaraService.nsmap"

namespace {

constexpr int kClients = 8;

std::string httpPost(const std::string& xml) {
  return "POST /cgi-bin/varaveravudiv.cgi HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: gSOAP/2.7"
         "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
         std::to_string(xml.size()) + "\r\nConnection: close\r\nSOAPAction: \"\"\r\n\r\n" + xml;
}

std::string pingRequest() {
  return httpPost(testing_support::requestEnvelope("<ns2:vindping><userid></userid></ns2:vindping>"));
}

std::string searchRequest(const std::string& guid, const std::string& keywords, const std::string& orderBy) {
  return httpPost(testing_support::requestEnvelope(
      "<ns2:advancedSearch><guid>" + guid + "</guid><req><keywords>" + keywords +
      "</keywords><timeRange></timeRange><priceFrom></priceFrom>"
      "<priceTo></priceTo><category></category><orderBy>" +
      orderBy +
      "</orderBy>"
      "<reviewFlag>0</reviewFlag><imageFlag>0</imageFlag><couponFlag>0</couponFlag>"
      "<userFlag>0</userFlag><urlFlag>0</urlFlag><searchFlag>7</searchFlag><offSet>0</offSet>"
      "<rows>20</rows><newSearch>1</newSearch></req></ns2:advancedSearch>"));
}

// One call: connect, send, read until the server closes. Returns false on any failure,
// a silence of 10 s included.
bool call(int port, const std::string& request) {
  const int fd = testing_support::connectToLoopback(static_cast<std::uint16_t>(port));
  if (fd < 0) return false;
  timeval limit{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  bool ok = testing_support::sendAll(fd, request);
  std::string answer;
  char buffer[16384];
  ssize_t got = 0;
  while (ok && (got = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, got);
  close(fd);
  return ok && got == 0 && answer.rfind("HTTP/1.1 200", 0) == 0;
}

// The seeded database for `products` in the build folder, made when missing and brought to
// the current schema (so index builds of new migrations are paid once, not on every run).
std::filesystem::path seededDatabase(int products) {
  const std::filesystem::path cached =
      std::filesystem::path(VINDARA_BENCH_DATA_DIR) / ("seeded-" + std::to_string(products) + ".db");
  if (!std::filesystem::exists(cached)) {
    const std::filesystem::path partial = cached.string() + ".partial";
    std::filesystem::remove(partial);
    bench_support::seedProducts(partial, products);
    {
      vdrasvc::SqliteDb db(partial);
      db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    std::filesystem::rename(partial, cached);
  }
  vdrasvc::SqliteDb db(cached);
  vdrasvc::migrate(db);
  db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  return cached;
}

// A running vindara-service on a copy of the seeded database for `products`.
class SeededService {
 public:
  explicit SeededService(int products)
      : service_({"--workers", std::to_string(kClients)},
                 [this, products](const std::filesystem::path& database) {
                   std::filesystem::copy_file(seededDatabase(products), database);
                   vdrasvc::ServiceStore store(database);
                   session_ = store.openSession(store.verifyLogin("bench", "H")->id);
                 }) {}
  int port() const { return service_.port(); }
  pid_t pid() const { return service_.pid(); }
  const std::string& session() const { return session_; }

 private:
  std::string session_;
  testing_support::ServiceProcess service_;
};

SeededService& seeded(int products) {
  static std::map<int, std::unique_ptr<SeededService>> services;
  auto& slot = services[products];
  if (!slot) slot = std::make_unique<SeededService>(products);
  return *slot;
}

// The bare runtime answering constants.
class FloorServer {
 public:
  FloorServer() {
    server_ = std::make_unique<vdrasvc::SoapServer>(vdrasvc::SoapServer::Config{"127.0.0.1", 0, kClients},
                                                    soap_serve, nullptr);
    server_->bind();
    thread_ = std::thread([this] { server_->run(); });
  }
  ~FloorServer() {
    server_->stop();
    thread_.join();
  }
  int port() const { return server_->port(); }

 private:
  std::unique_ptr<vdrasvc::SoapServer> server_;
  std::thread thread_;
};

FloorServer& floorServer() {
  static FloorServer instance;
  return instance;
}

// `count` connections that each send one byte of a request head a second until stopped.
class SlowPeers {
 public:
  SlowPeers(int port, int count) {
    for (int i = 0; i < count; ++i) {
      const int fd = testing_support::connectToLoopback(static_cast<std::uint16_t>(port));
      if (fd >= 0) fds_.push_back(fd);
    }
    thread_ = std::thread([this] {
      const std::string head = "POST /cgi-bin/varaveravudiv.cgi HTTP/1.1\r\nHost: x\r\n";
      std::size_t at = 0;
      while (!stop_) {
        for (int fd : fds_) send(fd, &head[at % head.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        ++at;
        for (int i = 0; i < 10 && !stop_; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      }
    });
  }
  ~SlowPeers() {
    stop_ = true;
    thread_.join();
    for (int fd : fds_) close(fd);
  }

 private:
  std::vector<int> fds_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// kClients threads, each making `calls` calls; reports calls/s and latency percentiles.
void runClients(benchmark::State& state, int port, const std::string& request, int calls) {
  std::vector<double> latencies;
  std::size_t failures = 0;
  double seconds = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> perClient(kClients);
    std::vector<std::size_t> failed(kClients, 0);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
      threads.emplace_back([&, c] {
        for (int i = 0; i < calls; ++i) {
          const auto t0 = std::chrono::steady_clock::now();
          if (!call(port, request)) ++failed[c];
          perClient[c].push_back(
              std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int c = 0; c < kClients; ++c) {
      latencies.insert(latencies.end(), perClient[c].begin(), perClient[c].end());
      failures += failed[c];
    }
  }
  std::sort(latencies.begin(), latencies.end());
  auto percentile = [&](double p) {
    return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(p * (latencies.size() - 1))];
  };
  state.counters["calls_per_s"] = static_cast<double>(latencies.size()) / seconds;
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p95_us"] = percentile(0.95);
  state.counters["failed"] = static_cast<double>(failures);
}

// Calls per client: fewer on the large database, where a slow search costs the most.
int callsFor(int products) { return products >= 1000000 ? 100 : 250; }

void BM_Ping_Floor(benchmark::State& state) { runClients(state, floorServer().port(), pingRequest(), 250); }
// The ping against the service seeded with range(0) products: the floor of that run.
void BM_Ping_Service(benchmark::State& state) {
  const int products = static_cast<int>(state.range(0));
  runClients(state, seeded(products).port(), pingRequest(), callsFor(products));
}
void BM_SearchKeyword_Service(benchmark::State& state) {
  const int products = static_cast<int>(state.range(0));
  SeededService& service = seeded(products);
  runClients(state, service.port(), searchRequest(service.session(), "+red", "prod_price ASC"),
             callsFor(products));
}
void BM_SearchAllByDate_Service(benchmark::State& state) {
  const int products = static_cast<int>(state.range(0));
  SeededService& service = seeded(products);
  runClients(state, service.port(), searchRequest(service.session(), "*", "date_inserted DESC"),
             callsFor(products));
}
void BM_SearchKeyword_Floor(benchmark::State& state) {
  runClients(state, floorServer().port(), searchRequest("x", "+red", "prod_price ASC"), 250);
}
// The first keyword search after a change: nothing kept for the new state of the database,
// so the search reads its matches from the full-text index again. One store on a copy of the
// seeded database, one thread; each iteration adds a product, then searches.
void BM_SearchKeywordAfterWrite_Store(benchmark::State& state) {
  const int products = static_cast<int>(state.range(0));
  testing_support::TempFolder folder("vindara-bench-store");
  const std::filesystem::path database = folder / "service.db";
  std::filesystem::copy_file(seededDatabase(products), database);
  vdrasvc::ServiceStore store(database);
  const std::int64_t owner = store.verifyLogin("bench", "H")->id;
  vdrasvc::SearchSpec criteria;
  criteria.keywords = {"+red"};
  criteria.orderBy = "prod_price ASC";
  criteria.rows = 20;
  criteria.withWords = true;
  vdrasvc::NewProduct product;
  product.name = "green lamp";
  product.price = "1.00";
  for (auto _ : state) {
    state.PauseTiming();
    store.addProduct(owner, product);
    state.ResumeTiming();
    benchmark::DoNotOptimize(store.search(owner, criteria));
  }
}

// Normal pings with range(0) slow peers connected (0: none, the comparison).
void BM_PingWithSlowPeers_Service(benchmark::State& state) {
  SeededService& service = seeded(1000);
  SlowPeers peers(service.port(), static_cast<int>(state.range(0)));
  runClients(state, service.port(), pingRequest(), 100);
}

// A product with a picture of 20 MB, sent as the program sends it: 60 MB of decimal text.
std::string largeAddRequest(const std::string& session) {
  std::string image;
  image.reserve(60 << 20);
  while (image.size() < (60u << 20)) image += "12 ";
  testing_support::AddProdDataFields fields;
  fields.pname = "big";
  fields.pdesc = "d";
  fields.purl = "http://shop.test/";
  fields.pprice = "1.00";
  fields.guid = session;
  fields.prodImage = std::move(image);
  return httpPost(testing_support::requestEnvelope(testing_support::addProdDataBody(fields)));
}

// A field of /proc/<pid>/status in MiB ("VmHWM", "VmRSS").
double residentMib(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return 0;
}

// Pings started on a fixed schedule, one every `interval`, whether or not earlier ones were
// answered, so a ping held for seconds counts as every ping of those seconds would (a client
// that waits for each answer before the next would take one sample of the whole stall). One
// thread; each ping has its connection, read under poll(2); latency from its start to the
// server's close.
class PacedPings {
 public:
  PacedPings(int port, std::chrono::milliseconds interval) : port_(port), interval_(interval) {}

  // Pings until `more` says stop (asked before each start), then waits for the answers.
  void run(const std::function<bool(int started)>& more) {
    const auto begin = Clock::now();
    int started = 0;
    while (more(started) || !open_.empty()) {
      const auto next = begin + interval_ * started;
      if (Clock::now() >= next && more(started)) {
        start();
        ++started;
        continue;
      }
      std::vector<pollfd> fds;
      for (const Open& ping : open_) fds.push_back({ping.fd, POLLIN, 0});
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
      ::poll(fds.data(), fds.size(),
             more(started) ? static_cast<int>(std::max<long long>(wait, 0)) + 1 : 100);
      for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents != 0) readFrom(open_[i]);
      }
      std::erase_if(open_, [](const Open& ping) { return ping.fd < 0; });
    }
  }
  const std::vector<double>& latencies() const { return latencies_; }
  std::size_t failures() const { return failures_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Open {
    int fd;
    Clock::time_point start;
    std::string answer;
  };

  void start() {
    Open ping{testing_support::connectToLoopback(static_cast<std::uint16_t>(port_)), Clock::now(), {}};
    if (ping.fd < 0 || !testing_support::sendAll(ping.fd, request_)) {
      if (ping.fd >= 0) close(ping.fd);
      ++failures_;
      return;
    }
    fcntl(ping.fd, F_SETFL, fcntl(ping.fd, F_GETFL) | O_NONBLOCK);
    open_.push_back(std::move(ping));
  }

  void readFrom(Open& ping) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = recv(ping.fd, buffer, sizeof buffer, 0)) > 0) ping.answer.append(buffer, got);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    close(ping.fd);
    ping.fd = -1;
    if (got < 0 || ping.answer.rfind("HTTP/1.1 200", 0) != 0) ++failures_;
    latencies_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - ping.start).count());
  }

  int port_;
  std::chrono::milliseconds interval_;
  std::string request_ = pingRequest();
  std::vector<Open> open_;
  std::vector<double> latencies_;
  std::size_t failures_ = 0;
};

// Pings every 10 ms while range(0) requests of 60 MB are sent at once (0: 500 pings on the
// idle service, the comparison). Each run has a service of its own, so its peak resident size
// belongs to the run: peak_over_start_mib is the peak less the resident size before the large
// requests.
void BM_PingBesideLargeRequests_Service(benchmark::State& state) {
  const int large = static_cast<int>(state.range(0));
  std::vector<double> latencies;
  std::size_t failures = 0;
  int largeStored = 0;
  double peakOverStart = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SeededService service(1000);
    const std::string request = large > 0 ? largeAddRequest(service.session()) : std::string();
    const double start = residentMib(service.pid(), "VmRSS");
    state.ResumeTiming();
    std::atomic<int> sending{large};
    std::atomic<int> stored{0};
    std::vector<std::thread> senders;
    for (int i = 0; i < large; ++i) {
      senders.emplace_back([&] {
        const int fd = testing_support::connectToLoopback(static_cast<std::uint16_t>(service.port()));
        timeval limit{120, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        testing_support::sendAll(fd, request);
        char head[16] = {};
        if (recv(fd, head, sizeof head - 1, MSG_WAITALL) > 0 &&
            std::string(head).rfind("HTTP/1.1 200", 0) == 0) {
          ++stored;
        }
        close(fd);
        --sending;
      });
    }
    PacedPings pings(service.port(), std::chrono::milliseconds(10));
    pings.run([&](int started) { return large > 0 ? sending > 0 : started < 500; });
    for (std::thread& sender : senders) sender.join();
    latencies.insert(latencies.end(), pings.latencies().begin(), pings.latencies().end());
    failures += pings.failures();
    largeStored += stored;
    peakOverStart = std::max(peakOverStart, residentMib(service.pid(), "VmHWM") - start);
  }
  std::sort(latencies.begin(), latencies.end());
  auto percentile = [&](double p) {
    return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(p * (latencies.size() - 1))];
  };
  state.counters["pings"] = static_cast<double>(latencies.size());
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p95_us"] = percentile(0.95);
  state.counters["max_us"] = latencies.empty() ? 0.0 : latencies.back();
  state.counters["failed"] = static_cast<double>(failures);
  state.counters["large_stored"] = largeStored;
  state.counters["peak_over_start_mib"] = peakOverStart;
}

BENCHMARK(BM_Ping_Floor)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeyword_Floor)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ping_Service)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeyword_Service)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllByDate_Service)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeywordAfterWrite_Store)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PingWithSlowPeers_Service)
    ->Arg(0)
    ->Arg(200)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PingBesideLargeRequests_Service)
    ->Arg(0)
    ->Arg(8)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
