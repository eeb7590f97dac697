#include "platform/http/HttpClient.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "FolderHandler.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

struct HttpClientTest : testing::Test {
  TempFolder served;
  TempFolder local;
  testing_support::LoopbackServer server{testing_support::serveFolder(served.path())};
  platform::HttpClient client;

  void SetUp() override {
    writeFile(served / "ten", "0123456789");
    writeFile(served / "empty", "");
  }
  std::string url(const std::string& name) const { return server.url("/updates/" + name); }
};

struct MemoryCase {
  const char* name;
  std::uint64_t limit;
  bool ok;
  long status;
  const char* body;
};

const MemoryCase kMemoryCases[] = {
    {"ten", 100, true, 200, "0123456789"},
    {"ten", 10, true, 200, "0123456789"},  // exactly the limit
    {"ten", 9, false, 200, ""},            // one byte too many
    {"empty", 0, true, 200, ""},
    {"missing", 100, false, 404, ""},
};

TEST_F(HttpClientTest, GetToMemoryWithinTheLimit) {
  for (const auto& c : kMemoryCases) {
    std::string body = "previous";
    const auto result = client.getToMemory(url(c.name), body, c.limit);
    EXPECT_EQ(result.ok, c.ok) << c.name << " " << c.limit << ": " << result.error;
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(body, c.body) << c.name << " " << c.limit;
    EXPECT_EQ(result.error.empty(), c.ok) << c.name;
  }
}

TEST_F(HttpClientTest, GetToFileCreatesAPrivateFile) {
  const fs::path file = local / "ten";
  ASSERT_TRUE(client.getToFile(url("ten"), file, 100).ok);
  EXPECT_EQ(readFile(file), "0123456789");
  struct stat info {};
  ::stat(file.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(HttpClientTest, GetToFileNeverOverwritesOrFollowsALink) {
  const fs::path existing = local / "existing";
  writeFile(existing, "keep");
  EXPECT_FALSE(client.getToFile(url("ten"), existing, 100).ok);
  EXPECT_EQ(readFile(existing), "keep");

  const fs::path link = local / "link";
  fs::create_symlink(local / "target", link);
  EXPECT_FALSE(client.getToFile(url("ten"), link, 100).ok);
  EXPECT_FALSE(fs::exists(local / "target"));
}

TEST_F(HttpClientTest, FailedGetToFileLeavesNoFile) {
  for (const auto& [name, limit] : {std::pair{"missing", 100}, std::pair{"ten", 5}}) {
    const fs::path file = local / "out";
    EXPECT_FALSE(client.getToFile(url(name), file, limit).ok) << name;
    EXPECT_FALSE(fs::exists(file)) << name;
  }
}

TEST_F(HttpClientTest, OnlyHttpAddressesAndReachableServers) {
  std::string body;
  for (const std::string& address : {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"),
                                     std::string("http://127.0.0.1:1/nothing-listens-here")}) {
    const auto result = client.getToMemory(address, body, 100);
    EXPECT_FALSE(result.ok) << address;
    EXPECT_EQ(result.status, 0) << address;
    EXPECT_FALSE(result.error.empty()) << address;
  }
}

}  // namespace

namespace {

TEST(HttpClientContentType, TheAnswersHeaderAsSent) {
  testing_support::LoopbackServer server([](const testing_support::LoopbackServer::Request& request) {
    testing_support::HttpHeaders headers;
    if (request.target == "/latin") headers.emplace_back("Content-Type", "text/html; charset=ISO-8859-1");
    return testing_support::LoopbackServer::Response{200, "x", headers};
  });
  platform::HttpClient client;
  std::string body;
  EXPECT_EQ(client.getToMemory(server.url("/latin"), body, 100).contentType, "text/html; charset=ISO-8859-1");
  EXPECT_EQ(client.getToMemory(server.url("/none"), body, 100).contentType, "");
}

}  // namespace
