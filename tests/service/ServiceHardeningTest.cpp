// vindara-service against slow peers, bad requests and load, over raw HTTP on loopback.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "SanitizedBuild.h"
#include "LoopbackClient.h"
#include "ServiceProcess.h"
#include "SoapTexts.h"
#include "detail/Utf8Text.h"
#include "Util/VdraDecimalText.h"

namespace {

using testing_support::ServiceProcess;

// A sanitized build (the service is built the same way) keeps freed memory in quarantine and
// maps shadow memory: its resident size says nothing about the request budget.
constexpr bool kSanitized = testing_support::kSanitizedBuild;

// Far below the 30 s that one slow peer used to hold a worker for.
constexpr int kAnswerSeconds = 10;

std::string httpPost(const std::string& xml) {
  return "POST /cgi-bin/varaveravudiv.cgi HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: text/xml; charset=utf-8\r\nContent-Length: " +
         std::to_string(xml.size()) + "\r\nConnection: close\r\n\r\n" + xml;
}

std::string soapPost(const std::string& body) { return httpPost(testing_support::requestEnvelope(body)); }

int connectWithin(int port, int seconds) {
  const int fd = testing_support::connectToLoopback(static_cast<std::uint16_t>(port));
  timeval limit{seconds, 0};
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  return fd;
}

// Everything the service answers on `fd` until it closes; what came before a silence too.
std::string readAnswer(int fd) {
  std::string answer;
  char buffer[16384];
  ssize_t got = 0;
  while ((got = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, got);
  return answer;
}

std::string roundTrip(int port, const std::string& request) {
  const int fd = connectWithin(port, kAnswerSeconds);
  if (fd < 0) return {};
  testing_support::sendAll(fd, request);
  std::string answer = readAnswer(fd);
  close(fd);
  return answer;
}

int statusOf(const std::string& answer) {
  if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
  return std::stoi(answer.substr(9, 3));
}

std::string pingRequest() { return soapPost("<ns2:vindping><userid></userid></ns2:vindping>"); }

std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

// A session of a new customer, by the raw operations.
std::string newSession(int port, const std::string& login) {
  const std::string hash = "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D";
  roundTrip(port, soapPost("<ns2:custregister><fname>F</fname><lname>L</lname><userid>" + login +
                           "</userid><pwhash>" + hash +
                           "</pwhash><country></country><state>"
                           "</state><zip></zip><email>" +
                           login +
                           "@x.test</email>"
                           "</ns2:custregister>"));
  const std::string answer =
      roundTrip(port, soapPost("<ns2:custlogin><userid>" + login + "</userid><pwhash>" + hash +
                               "</pwhash><getd>0</getd></ns2:custlogin>"));
  return between(answer, "<guid>", "</guid>");
}

std::string addProductRequest(const std::string& session, const std::string& name,
                              const std::string& description = "d") {
  testing_support::AddProdDataFields fields;
  fields.pname = name;
  fields.pdesc = description;
  fields.purl = "http://shop.test/";
  fields.pprice = "1.00";
  fields.guid = session;
  return soapPost(testing_support::addProdDataBody(fields));
}

std::string searchRequest(const std::string& session) {
  return soapPost("<ns2:advancedSearch><guid>" + session +
                  "</guid><req><keywords>*</keywords><timeRange></timeRange><priceFrom></priceFrom>"
                  "<priceTo></priceTo><category></category><orderBy></orderBy><reviewFlag>0</reviewFlag>"
                  "<imageFlag>0</imageFlag><couponFlag>0</couponFlag><userFlag>0</userFlag><urlFlag>0"
                  "</urlFlag><searchFlag>7</searchFlag><offSet>0</offSet><rows>50</rows><newSearch>1"
                  "</newSearch></req></ns2:advancedSearch>");
}

// One value of the database, read beside the running service.
std::int64_t queryNumber(const std::filesystem::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, 10000);
  sqlite3_stmt* statement = nullptr;
  std::int64_t value = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    value = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

std::string procStatusField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return line.substr(field.size() + 1);
  }
  return {};
}

TEST(ServiceHardening, SlowPeersDoNotHoldNormalRequests) {
  ServiceProcess service;
  std::vector<int> slow;
  for (int i = 0; i < 200; ++i) {
    const int fd = testing_support::connectToLoopback(static_cast<std::uint16_t>(service.port()));
    ASSERT_GE(fd, 0);
    testing_support::sendAll(fd, "P");
    slow.push_back(fd);
  }
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    while (!stop) {
      for (int fd : slow) send(fd, "O", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  for (int i = 0; i < 6; ++i) {
    const std::string answer = roundTrip(service.port(), pingRequest());
    EXPECT_EQ(statusOf(answer), 200) << answer;
  }
  stop = true;
  trickle.join();
  for (int fd : slow) close(fd);
}

TEST(ServiceHardening, MalformedRequestsAreAnsweredAtOnce) {
  ServiceProcess service;
  const std::string bodies[] = {
      testing_support::requestEnvelope("<ns2:vindping><userid>&</userid></ns2:vindping>"),
      testing_support::requestEnvelope("<ns2:vindping><userid>"),
      "<a>",
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">",
  };
  // Each connection stays open after its request, as a peer waiting for more would.
  std::vector<int> open;
  for (int i = 0; i < 16; ++i) {
    const int fd = connectWithin(service.port(), kAnswerSeconds);
    ASSERT_GE(fd, 0);
    testing_support::sendAll(fd, httpPost(bodies[i % 4]));
    open.push_back(fd);
  }
  for (std::size_t i = 0; i < open.size(); ++i) {
    const std::string answer = readAnswer(open[i]);
    EXPECT_EQ(statusOf(answer), 500) << i << ": " << answer;
    EXPECT_NE(answer.find("Fault>"), std::string::npos) << answer;
    close(open[i]);
  }
  EXPECT_EQ(statusOf(roundTrip(service.port(), pingRequest())), 200);
}

TEST(ServiceHardening, HttpFramingFaultsGetTheirStatus) {
  ServiceProcess service;
  const std::string xml = testing_support::requestEnvelope("<ns2:vindping><userid></userid></ns2:vindping>");
  const std::string line = "POST /cgi-bin/varaveravudiv.cgi HTTP/1.1\r\nHost: x\r\n";
  struct Case {
    std::string request;
    int status;
  };
  const Case cases[] = {
      {line + "\r\n" + xml, 411},
      {line + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
      {line + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\nhello", 400},
      {line + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello", 400},
      {line + "Content-Length: five\r\n\r\nhello", 400},
      {line + "Content-Length: " + std::to_string((64 << 20) + 1) + "\r\n\r\n", 413},
      {line + "X-Long: " + std::string(70000, 'a') + "\r\n\r\n", 400},
      {line + "Content-Length: " + std::to_string(xml.size()) + "\r\n\r\n" + xml, 200},
  };
  for (const Case& c : cases) {
    const std::string answer = roundTrip(service.port(), c.request);
    EXPECT_EQ(statusOf(answer), c.status) << c.request.substr(0, 120) << "\n" << answer;
  }
}

TEST(ServiceHardening, IllFormedTextIsRefusedAndNothingStored) {
  ServiceProcess service;
  const std::string session = newSession(service.port(), "utf8user");
  ASSERT_FALSE(session.empty());
  for (const std::string& name : {std::string("bad \xED\xA0\x80 name"), std::string("\xC0\xAF"),
                                  std::string("&#xD800;"), std::string("&#55296;")}) {
    const std::string answer = roundTrip(service.port(), addProductRequest(session, name));
    EXPECT_EQ(statusOf(answer), 500) << answer;
    EXPECT_NE(answer.find("not well-formed UTF-8"), std::string::npos) << answer;
  }
  EXPECT_EQ(statusOf(roundTrip(service.port(), addProductRequest(session, "caf\xC3\xA9"))), 200);
  EXPECT_EQ(queryNumber(service.database(), "SELECT count(*) FROM products"), 1);
}

TEST(ServiceHardening, PlantedIllFormedRowIsAnsweredWellFormed) {
  ServiceProcess service;
  const std::string session = newSession(service.port(), "planter");
  ASSERT_EQ(statusOf(roundTrip(service.port(), addProductRequest(session, "planted"))), 200);
  ASSERT_EQ(queryNumber(service.database(),
                        "UPDATE products SET name = CAST(x'626164eda080' AS TEXT), "
                        "description = CAST(x'c0af' AS TEXT) RETURNING 1"),
            1);
  const std::string answer = roundTrip(service.port(), searchRequest(session));
  EXPECT_EQ(statusOf(answer), 200) << answer;
  EXPECT_TRUE(vdrasvc::wellFormedXmlText(answer));
  EXPECT_NE(answer.find("bad\xEF\xBF\xBD"), std::string::npos) << answer;
}

TEST(ServiceHardening, LogStaysShortUnderLoad) {
  ServiceProcess service({"--workers", "8"});
  std::vector<std::string> sessions;
  for (int c = 0; c < 4; ++c) sessions.push_back(newSession(service.port(), "wal" + std::to_string(c)));
  const std::filesystem::path log = service.database().string() + "-wal";
  std::atomic<bool> loading{true};
  std::uintmax_t largest = 0;
  // The longest spell above the size past which the log is truncated.
  std::chrono::steady_clock::duration longestAbove{};
  std::thread watch([&] {
    auto above = std::chrono::steady_clock::time_point::max();  // since when, or max()
    while (loading) {
      std::error_code missing;
      const std::uintmax_t size = std::filesystem::file_size(log, missing);
      const auto now = std::chrono::steady_clock::now();
      if (!missing) largest = std::max(largest, size);
      if (!missing && size > (32u << 20)) {
        above = std::min(above, now);
        longestAbove = std::max(longestAbove, now - above);
      } else {
        above = std::chrono::steady_clock::time_point::max();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // 32 clients store about 100 MB of descriptions together, more than the log may hold.
  const std::string description(48 * 1024, 'w');
  std::atomic<int> stored{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 32; ++c) {
    clients.emplace_back([&, c] {
      for (int i = 0; i < 64; ++i) {
        const std::string answer = roundTrip(
            service.port(), addProductRequest(sessions[c % 4], "w" + std::to_string(i), description));
        if (statusOf(answer) == 200) ++stored;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  loading = false;
  watch.join();
  EXPECT_EQ(stored, 32 * 64);
  // A commit past 32 MiB truncates the log before its worker writes again: at most 32 MiB and
  // one product (about 150 KiB in the log with its index entries) of each of the 8 workers.
  ::testing::Test::RecordProperty("largest_log_bytes", std::to_string(largest));
  ::testing::Test::RecordProperty(
      "longest_above_32mib_ms",
      std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(longestAbove).count()));
  EXPECT_LE(largest, (32u << 20) + 8 * (512u << 10)) << "largest log in bytes";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::uintmax_t after = largest;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code gone;
    after = std::filesystem::file_size(log, gone);
    if (gone || after < (64u << 20)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_LT(after, 64u << 20) << service.errorOutput();
  EXPECT_EQ(service.stop(), 0);
  std::error_code missing;  // given back at the stop: removed, or at least empty
  const std::uintmax_t left = std::filesystem::file_size(log, missing);
  if (!missing) {
    EXPECT_EQ(left, 0u);
  }
}

// A picture of `size` bytes in every byte value, as compressed image data looks.
std::string picture(std::size_t size) {
  std::mt19937_64 random(7);
  std::string bytes(size, '\0');
  for (std::size_t at = 0; at < size; at += 8) {
    const std::uint64_t eight = random();
    std::memcpy(bytes.data() + at, &eight, std::min<std::size_t>(8, size - at));
  }
  return bytes;
}

// The picture of product `id` as the database holds it.
std::string storedImage(const std::filesystem::path& database, std::int64_t id) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_busy_timeout(db, 10000);
  sqlite3_stmt* statement = nullptr;
  std::string image;
  if (sqlite3_prepare_v2(db, "SELECT image FROM products WHERE id = ?", -1, &statement, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_int64(statement, 1, id);
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_bytes(statement, 0) > 0) {
      image.assign(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                   static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return image;
}

TEST(ServiceHardening, LargeRequestsStayWithinTheBudget) {
  ServiceProcess service({"--workers", "8"});
  const std::string session = newSession(service.port(), "bigsender");
  const long restKb = std::stol(procStatusField(service.pid(), "VmRSS"));
  // A picture sent as the client sends pictures: its decimal text in byte mode. 16 MiB of
  // picture make about 58 MiB of text, so that a request counts nearly the most one may
  // (240 MiB) against the budget and only one is held at a time.
  const std::string image = picture(kSanitized ? (1 << 20) : (16 << 20));
  const std::string request = [&] {
    testing_support::AddProdDataFields fields;
    fields.pname = "big";
    fields.purl = "http://shop.test/";
    fields.pprice = "1.00";
    fields.guid = session;
    fields.prodImage = VdraServiceClient::encodeDecimalText(image, true);
    return soapPost(testing_support::addProdDataBody(fields));
  }();

  // Eight at once. Served one after another they would outlast the deadline of the last ones
  // waiting; the first two served show what the service holds while the others press on the
  // budget, and then the others are given up.
  std::vector<int> fds;
  for (int i = 0; i < 8; ++i) {
    fds.push_back(connectWithin(service.port(), 120));
    ASSERT_GE(fds.back(), 0);
  }
  std::mutex mutex;
  std::condition_variable answered;
  std::vector<int> statuses;
  std::vector<std::int64_t> storedIds;
  std::vector<std::thread> senders;
  for (const int fd : fds) {
    senders.emplace_back([&, fd] {
      testing_support::sendAll(fd, request);
      const std::string answer = readAnswer(fd);
      const std::string id = between(answer, "<response>", "</response>");
      std::lock_guard lock(mutex);
      statuses.push_back(statusOf(answer));
      if (statuses.back() == 200 && !id.empty() && std::isdigit(static_cast<unsigned char>(id[0]))) {
        storedIds.push_back(std::stoll(id));
      }
      answered.notify_all();
    });
  }
  std::vector<int> statusesSeen;
  std::vector<std::int64_t> idsSeen;
  {
    std::unique_lock lock(mutex);
    answered.wait_for(lock, std::chrono::seconds(120),
                      [&] { return storedIds.size() >= 2 || statuses.size() == fds.size(); });
    statusesSeen = statuses;
    idsSeen = storedIds;
  }
  for (const int fd : fds) shutdown(fd, SHUT_RDWR);
  for (std::thread& sender : senders) sender.join();
  for (const int fd : fds) close(fd);

  for (const int status : statusesSeen) EXPECT_EQ(status, 200);
  ASSERT_GE(idsSeen.size(), 2u);
  const long peakKb = std::stol(procStatusField(service.pid(), "VmHWM"));
  RecordProperty("rest_resident_kb", std::to_string(restKb));
  RecordProperty("peak_resident_kb", std::to_string(peakKb));
  for (const std::int64_t id : idsSeen) {
    const std::string stored = storedImage(service.database(), id);
    EXPECT_EQ(stored.size(), image.size()) << "product " << id;
    EXPECT_TRUE(stored == image) << "product " << id << ": the stored picture differs from the one sent";
  }
  // What the requests held may take together (310 MiB; one of these takes about 260) plus the
  // program at rest (about 13 MiB: code, libraries, thread stacks), the page caches of its nine
  // database connections (2 MiB each) and the database pages it maps while storing: 40 MiB.
  // A second of these requests held at once would pass it by far.
  if (!kSanitized) {
    EXPECT_LT(peakKb, (310 + 40) * 1024) << "peak resident kB";
  }
  EXPECT_EQ(statusOf(roundTrip(service.port(), pingRequest())), 200);
}

TEST(ServiceHardening, SmallRequestPassesLargeOnesWaitingForRoom) {
  ServiceProcess service;
  // Against the budget of 256 MiB a request counts four times its size, one at most 240 MiB:
  // one of the largest size is held (its body is never sent); one of 5 MB more would pass the
  // budget and waits, unread.
  const std::string line = "POST /cgi-bin/varaveravudiv.cgi HTTP/1.1\r\nHost: x\r\nContent-Length: ";
  const int held = connectWithin(service.port(), kAnswerSeconds);
  ASSERT_TRUE(testing_support::sendAll(held, line + std::to_string(64 << 20) + "\r\n\r\n<"));
  const std::string body = testing_support::requestEnvelope(
      "<ns2:vindping><userid>" + std::string(5 << 20, 'u') + "</userid></ns2:vindping>");
  const int waiting = connectWithin(service.port(), kAnswerSeconds);
  ASSERT_TRUE(testing_support::sendAll(waiting, line + std::to_string(body.size()) + "\r\n\r\n"));

  // A small one fits beside the one held and is answered at once.
  const std::string answer = roundTrip(service.port(), pingRequest());
  EXPECT_EQ(statusOf(answer), 200) << answer;

  // The waiting one is read once the held one goes.
  pollfd ready{waiting, POLLIN, 0};
  EXPECT_EQ(poll(&ready, 1, 0), 0) << "answered while it could not be held";
  close(held);
  ASSERT_TRUE(testing_support::sendAll(waiting, body));
  const std::string waitedAnswer = readAnswer(waiting);
  EXPECT_EQ(statusOf(waitedAnswer), 200) << waitedAnswer.substr(0, 300);
  close(waiting);
}

TEST(ServiceHardening, KillDuringLoadKeepsAcknowledgedRows) {
  std::set<std::int64_t> acknowledged;
  std::filesystem::path copy;
  testing_support::TempFolder folder("vindara-kill");
  {
    ServiceProcess service({"--workers", "4"});
    const std::string session = newSession(service.port(), "killer");
    std::mutex mutex;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
      clients.emplace_back([&, c] {
        for (int i = 0; !stop; ++i) {
          const std::string answer = roundTrip(
              service.port(), addProductRequest(session, "k" + std::to_string(c) + "-" + std::to_string(i)));
          const std::string id = between(answer, "<response>", "</response>");
          if (statusOf(answer) != 200 || id.empty()) continue;
          std::lock_guard lock(mutex);
          acknowledged.insert(std::stoll(id));
        }
      });
    }
    while (true) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::lock_guard lock(mutex);
      if (acknowledged.size() >= 300) break;
    }
    service.kill();
    stop = true;
    for (std::thread& client : clients) client.join();
    for (const char* suffix : {"", "-wal"}) {
      std::error_code ignored;
      std::filesystem::copy_file(service.database().string() + suffix,
                                 (folder / "service.db").string() + suffix, ignored);
    }
    copy = folder / "service.db";
  }
  ServiceProcess restarted({}, [&](const std::filesystem::path& database) {
    for (const char* suffix : {"", "-wal"}) {
      std::error_code ignored;
      std::filesystem::copy_file(copy.string() + suffix, database.string() + suffix, ignored);
    }
  });
  EXPECT_EQ(statusOf(roundTrip(restarted.port(), pingRequest())), 200);
  std::string ids;
  for (std::int64_t id : acknowledged) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  EXPECT_EQ(queryNumber(restarted.database(), "SELECT count(*) FROM products WHERE id IN (" + ids + ")"),
            static_cast<std::int64_t>(acknowledged.size()));
  EXPECT_EQ(queryNumber(restarted.database(),
                        "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'"),
            0);
}

}  // namespace
