// Calls per second and latency of vindara-service with 8 concurrent clients: vindping beside
// the bare runtime answering constants (the floor of the transport), and advancedSearch over
// 100,000 and 1,000,000 stored products in the two shapes the program sends most (a keyword
// search sorted by price, and "*" sorted by date), each with the ping floor of the same run;
// the first keyword search after a change, on the store alone; and the ping again while 200
// slow peers trickle one byte a second. Clients send prepared HTTP requests over loopback
// sockets, one connection per call as the program's client does.
//
// Seeding a million products takes minutes: the seeded databases stay in the build folder
// (seeded-<count>.db) and every run works on a copy of them.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "LoopbackClient.h"
#include "Migrations.h"
#include "ServiceProcess.h"
#include "ServiceSeed.h"
#include "ServiceStore.h"
#include "SoapServer.h"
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
              std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                  .count());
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

}  // namespace

BENCHMARK_MAIN();
