// Calls per second and latency of vindara-service for vindping and for advancedSearch over
// 100,000 stored products, with 8 concurrent clients; beside each, the same clients against the
// bare runtime answering constants (the floor of the transport). Clients send prepared HTTP
// requests over loopback sockets, one connection per call as the program's client does.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "LoopbackClient.h"
#include "ServiceProcess.h"
#include "ServiceSeed.h"
#include "SoapTexts.h"
#include "SoapServer.h"
#include "soapH.h"
#include "VindaraService.nsmap"

namespace {

constexpr int kClients = 8;
constexpr int kCallsPerClient = 250;
constexpr int kProducts = 100000;

std::string httpPost(const std::string& xml) {
  return "POST /cgi-bin/varaveravudiv.cgi HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: gSOAP/2.7"
         "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
         std::to_string(xml.size()) + "\r\nConnection: close\r\nSOAPAction: \"\"\r\n\r\n" + xml;
}

std::string pingRequest() {
  return httpPost(testing_support::requestEnvelope("<ns2:vindping><userid></userid></ns2:vindping>"));
}

std::string searchRequest(const std::string& guid) {
  return httpPost(testing_support::requestEnvelope(
      "<ns2:advancedSearch><guid>" + guid +
      "</guid><req><keywords>+red</keywords><timeRange></timeRange><priceFrom></priceFrom>"
      "<priceTo></priceTo><category></category><orderBy>prod_price ASC</orderBy>"
      "<reviewFlag>0</reviewFlag><imageFlag>0</imageFlag><couponFlag>0</couponFlag>"
      "<userFlag>0</userFlag><urlFlag>0</urlFlag><searchFlag>7</searchFlag><offSet>0</offSet>"
      "<rows>20</rows><newSearch>1</newSearch></req></ns2:advancedSearch>"));
}

// One call: connect, send, read until the server closes. Returns false on any failure.
bool call(int port, const std::string& request) {
  const int fd = testing_support::connectToLoopback(static_cast<std::uint16_t>(port));
  bool ok = fd >= 0 && testing_support::sendAll(fd, request);
  std::string answer;
  char buffer[16384];
  ssize_t got = 0;
  while (ok && (got = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, got);
  if (fd >= 0) close(fd);
  return ok && answer.rfind("HTTP/1.1 200", 0) == 0;
}

// The database, the running vindara-service and the floor server, made once per run.
class Fixture {
 public:
  Fixture()
      : service_({"--workers", std::to_string(kClients)},
                 [this](const std::filesystem::path& database) {
                   session_ = bench_support::seedProducts(database, kProducts);
                 }) {
    floor_ = std::make_unique<vdrasvc::SoapServer>(
        vdrasvc::SoapServer::Config{"127.0.0.1", 0, kClients}, soap_serve, nullptr);
    floor_->bind();
    floorThread_ = std::thread([this] { floor_->run(); });
  }
  ~Fixture() {
    floor_->stop();
    floorThread_.join();
  }

  int servicePort() const { return service_.port(); }
  int floorPort() const { return floor_->port(); }
  const std::string& session() const { return session_; }

 private:
  std::string session_;
  testing_support::ServiceProcess service_;
  std::unique_ptr<vdrasvc::SoapServer> floor_;
  std::thread floorThread_;
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

// kClients threads, each making kCallsPerClient calls; reports calls/s and latency percentiles.
void runClients(benchmark::State& state, int port, const std::string& request) {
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
        for (int i = 0; i < kCallsPerClient; ++i) {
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

void BM_Ping_Service(benchmark::State& state) {
  runClients(state, fixture().servicePort(), pingRequest());
}
void BM_Ping_Floor(benchmark::State& state) {
  runClients(state, fixture().floorPort(), pingRequest());
}
void BM_Search100k_Service(benchmark::State& state) {
  runClients(state, fixture().servicePort(), searchRequest(fixture().session()));
}
void BM_Search100k_Floor(benchmark::State& state) {
  runClients(state, fixture().floorPort(), searchRequest(fixture().session()));
}

BENCHMARK(BM_Ping_Service)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ping_Floor)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search100k_Service)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search100k_Floor)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
