#include "engine/listener/VdraIntake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "Util/ConfigFile.h"
#include "Util/SettingsCache.h"
#include "platform/core/FileIo.h"

namespace {

using testing_support::TempFolder;
using testing_support::writeFile;

util::ConfigFile configOf(const TempFolder& folder, const std::string& content) {
  writeFile(folder / "config.ini", content);
  return util::ConfigFile((folder / "config.ini").string());
}

struct KeywordCase {
  const char* keys;
  const char* html;
  int count;  // -1: the keyword list is unusable
};

const KeywordCase kKeywordCases[] = {
    {"number=3\nkey1=Phone\nkey2=Cart\nkey3=Sony", "Phone Phone Cart cart", 2},
    {"number=3\nkey1=Phone\nkey2=Cart\nkey3=Sony", "Phone", 1},
    {"number=1\nkey1=Cart", "add to cart", 0},            // case-sensitive
    {"number=1\nkey1=price: $", "only $19.99 today", 1},  // "$" selects the price pattern
    {"number=1\nkey1=$ anything", "costs $5", 1},
    {"number=1\nkey1=$", "costs 5 dollars", 0},
    {"number=1\nkey1=a.b", "a\nb", 0},  // "." does not match a line break
    {"number=1\nkey1=a.b", "axb", 1},
    {"number=1\nkey1=\\d{3}-\\d{4}", "call 555-1234", 1},
    {"number=2\nkey1=[unclosed\nkey2=ok", "ok", 1},  // an invalid pattern is skipped
    {"number=0", "anything", 0},
    {"number=-2", "anything", 0},
    {"number=2\nkey1=x", "x", -1},  // key2 missing
    {"key1=x", "x", -1},            // number missing
};

TEST(KeywordMatching, CountsMatchingKeywords) {
  TempFolder folder;
  for (const auto& c : kKeywordCases) {
    util::ConfigFile keywords = configOf(folder, std::string("[keys]\n") + c.keys + "\n");
    const auto count = Vdra::VdKeywordList(keywords).countMatches(c.html);
    EXPECT_EQ(count.value_or(-1), c.count) << c.keys << " / " << c.html;
  }
}

TEST(KeywordMatching, SubjectIsBytesNotText) {
  TempFolder folder;
  util::ConfigFile keywords = configOf(folder, "[keys]\nnumber=1\nkey1=after\n");
  EXPECT_EQ(Vdra::VdKeywordList(keywords).countMatches(std::string("before\0after\xff\xfe", 15)), 1);
}

struct BlockCase {
  const char* list;
  const char* url;
  bool blocked;
};

const BlockCase kBlockCases[] = {
    {"number=1\nwebsite1=example.com", "http://www.shop.example.com/a?b", true},
    {"number=1\nwebsite1=example.com", "https://example.com/", true},
    {"number=1\nwebsite1=example.com", "http://example.com.evil.net/", false},
    {"number=1\nwebsite1=www.shop.example.com", "http://www.shop.example.com/x", true},
    {"number=1\nwebsite1=www.shop.example.com", "http://shop.example.com/x", false},
    {"number=1\nwebsite1=Example.com", "http://example.com/", false},  // exact, case-sensitive
    {"number=1\nwebsite1=http://example.com", "http://example.com/", false},
    {"number=1\nwebsite1=example.com/a", "http://example.com/a", false},
    {"number=1\nwebsite1=localhost", "http://localhost/x", true},
    {"number=2\nwebsite2=example.com", "http://example.com/", true},  // website1 missing: "none"
    {"website1=example.com", "http://example.com/", false},           // number missing: 0
    {"", "http://example.com/", false},
    {"number=1\nwebsite2=example.com", "http://example.com/", false},   // beyond number
    {"number=1\nwebsite01=example.com", "http://example.com/", false},  // not the key "website1"
    {"number=2\nwebsite1=x.org", "http://none/", true},                 // the missing entry reads "none"
    {"number=2000000000\nwebsite1=example.com", "http://example.com/", true},
};

TEST(BlockList, MatchesHostOrLastTwoLabels) {
  TempFolder folder;
  for (const auto& c : kBlockCases) {
    util::ConfigFile list = configOf(folder, std::string(c.list) + "\n");
    EXPECT_EQ(Vdra::VdBlockList(list).blocks(c.url), c.blocked) << c.list << " / " << c.url;
  }
}

TEST(DetectorPort, FallsBackTo8888) {
  TempFolder folder;
  const std::pair<const char*, int> cases[] = {
      {"[detector_port]\nport=9999\n", 9999},
      {"[detector_port]\n", 8888},
      {"port=1234\n", 8888},
      {"", 8888},
  };
  for (const auto& [content, port] : cases) {
    util::ConfigFile keywords = configOf(folder, content);
    EXPECT_EQ(Vdra::detectorPort(keywords), port) << content;
  }
}

// Connections served at once take their keyword lists from one cache while the file is rewritten:
// each page is counted against one whole list, the old or the new.
TEST(KeywordMatching, ListsSharedAcrossThreadsWhileTheFileChanges) {
  TempFolder folder;
  const auto file = folder / "detector_keywords.ini";
  const std::string lists[] = {"[keys]\nmatch=1\nnumber=1\nkey1=Phone\n",
                               "[keys]\nmatch=2\nnumber=2\nkey1=Phone\nkey2=Cart\n"};
  writeFile(file, lists[0]);
  util::SettingsCache<Vdra::VdKeywordList> cache(
      [](util::ConfigFile& keywords) { return Vdra::VdKeywordList(keywords); });
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&] {
      while (!done.load()) {
        const auto keywords = cache.get(file.string());
        // One keyword of the first list matches, two of the second: as many as its threshold.
        if (keywords->countMatches("<b>Phone</b> Cart") != keywords->threshold()) ++torn;
      }
    });
  }
  // Each rewrite replaces the file whole, as an editor saving it does.
  for (int round = 0; round < 50; ++round) EXPECT_TRUE(platform::replaceFile(file, lists[round % 2]));
  done = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(torn.load(), 0);
}

}  // namespace
