// Calls per second and latency of vindara-service for vindping and for advancedSearch over
// 100,000 stored products, with 8 concurrent clients; beside each, the same clients against the
// bare runtime answering constants (the floor of the transport). Clients send prepared HTTP
// requests over loopback sockets, one connection per call as the program's client does.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "LoopbackClient.h"
#include "SoapTexts.h"
#include "Migrations.h"
#include "ServiceStore.h"
#include "SoapServer.h"
#include "soapH.h"
#include "VindaraService.nsmap"

extern char** environ;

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
  Fixture() {
    char pattern[] = "/tmp/vindara-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    const std::string database = folder_ + "/service.db";
    fill(database);
    startService(database);
    floor_ = std::make_unique<vdrasvc::SoapServer>(
        vdrasvc::SoapServer::Config{"127.0.0.1", 0, kClients}, soap_serve, nullptr);
    floor_->bind();
    floorThread_ = std::thread([this] { floor_->run(); });
  }
  ~Fixture() {
    floor_->stop();
    floorThread_.join();
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    std::filesystem::remove_all(folder_);
  }

  int servicePort() const { return servicePort_; }
  int floorPort() const { return floor_->port(); }
  const std::string& session() const { return session_; }

 private:
  void fill(const std::string& database) {
    {
      vdrasvc::SqliteDb db(database);
      vdrasvc::migrate(db);
    }
    vdrasvc::ServiceStore store(database);
    store.registerCustomer("bench", "H", {});
    const auto customer = store.verifyLogin("bench", "H");
    session_ = store.openSession(customer->id);
    static const char* const kWords[] = {"red", "blue", "green", "kettle", "lamp", "shoe",
                                         "dress", "phone", "table", "chair", "cable", "case"};
    std::mt19937 random(42);
    vdrasvc::SqliteDb db(database);
    db.exec("BEGIN");
    for (int i = 0; i < kProducts; ++i) {
      vdrasvc::NewProduct p;
      p.name = std::string(kWords[random() % 12]) + " " + kWords[random() % 12] + " " +
               std::to_string(i);
      p.description = std::string("a ") + kWords[random() % 12] + " item";
      p.price = std::to_string(random() % 1000) + ".99";
      p.url = "http://shop" + std::to_string(i % 50) + ".example/item/" + std::to_string(i);
      // Bulk load through the store's own statement would be one transaction per product;
      // a plain insert in one transaction keeps the set-up short. Triggers fill the index.
      auto insert = db.prepare(
          "INSERT INTO products (owner_id, name, description, url, price, price_value, "
          "data_tpl, image, review, other_data, category, image_url, created_at) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, x'', x'', '', '', '', '', ?7)");
      insert->bind(1, customer->id).bind(2, p.name).bind(3, p.description).bind(4, p.url);
      insert->bind(5, p.price).bind(6, std::stod(p.price)).bind(7, 1700000000 + i);
      insert->run();
    }
    db.exec("COMMIT");
  }

  void startService(const std::string& database) {
    const std::string out = folder_ + "/stdout.txt";
    std::vector<std::string> arguments = {VINDARA_SERVICE_BINARY, "--port", "0", "--database",
                                          database, "--workers", std::to_string(kClients)};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    const std::string marker = "listening on http://127.0.0.1:";
    for (int i = 0; i < 500 && servicePort_ == 0; ++i) {
      std::ifstream in(out);
      std::stringstream text;
      text << in.rdbuf();
      const auto at = text.str().find(marker);
      if (at != std::string::npos) servicePort_ = std::atoi(text.str().c_str() + at + marker.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::string folder_;
  std::string session_;
  pid_t pid_ = -1;
  int servicePort_ = 0;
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
