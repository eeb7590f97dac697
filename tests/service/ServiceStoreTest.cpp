#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "Migrations.h"
#include "detail/PasswordVerifier.h"
#include "detail/SearchCache.h"
#include "detail/SearchQuery.h"
#include "detail/WalKeeper.h"
#include "ServiceStore.h"
#include "TempFolder.h"

namespace vdrasvc {
namespace {

constexpr std::int64_t kStart = 1'700'000'000;
const std::string kHash = "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D";

// A migrated database in a temporary folder and a store on it with a settable clock.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    SqliteDb db(file());
    migrate(db);
  }

  std::filesystem::path file() const { return folder_ / "service.db"; }

  ServiceStore openStore() {
    return ServiceStore(file(), {[this] { return clock_.load(); }, 1000});
  }

  Customer registered(const std::string& login) {
    auto result = store_.registerCustomer(login, kHash, {"F", "L", "C", "S", "Z", login + "@x.y"});
    EXPECT_TRUE(std::holds_alternative<std::string>(result)) << login;
    return *store_.verifyLogin(login, kHash);
  }

  std::int64_t addProduct(const Customer& owner, const std::string& name, const std::string& price = "10.00",
                          NewProduct extra = {}) {
    extra.name = name;
    extra.price = price;
    if (extra.url.empty()) extra.url = "http://shop.example/" + name;
    return store_.addProduct(owner.id, extra);
  }

  std::vector<std::string> names(const SearchSpec& criteria, std::int64_t caller = 0) {
    std::vector<std::string> out;
    for (const Product& p : store_.search(caller, criteria).products) out.push_back(p.name);
    return out;
  }

  testing_support::TempFolder folder_{"vindara-store"};
  std::atomic<std::int64_t> clock_{kStart};
  ServiceStore store_ = openStore();
};

SearchSpec everything(std::vector<std::string> keywords = {"*"}) {
  SearchSpec criteria;
  criteria.keywords = std::move(keywords);
  criteria.rows = 50;
  criteria.orderBy = "prod_name ASC";
  return criteria;
}

TEST_F(StoreTest, RegistrationRefusesTakenAndMalformedUserIds) {
  registered("alice");
  const std::pair<std::string, const char*> refused[] = {
      {"alice", "User id already taken"},
      {"ALICE", "User id already taken"},
      {"", "User id is required"},
      {" alice", "User id is not allowed"},
      {"a\nb", "User id is not allowed"},
      {"0f8fad5b-d9cb-469f-a165-70867728950e", "User id is not allowed"},
      {std::string(65, 'x'), "User id is too long"},
  };
  for (const auto& [login, reason] : refused) {
    auto result = store_.registerCustomer(login, kHash, {});
    ASSERT_TRUE(std::holds_alternative<Refusal>(result)) << login;
    EXPECT_EQ(std::get<Refusal>(result).reason, reason) << login;
  }
  EXPECT_TRUE(std::holds_alternative<Refusal>(store_.registerCustomer("bob", "", {})));
  EXPECT_EQ(store_.registeredCustomers(), 1);
}

TEST_F(StoreTest, PasswordHashIsStoredOnlyAsSaltedVerifier) {
  registered("alice");
  registered("bob");
  SqliteDb db(file());
  auto query = db.prepare("SELECT verifier FROM customers ORDER BY id");
  std::vector<std::string> verifiers;
  while (query->step()) verifiers.push_back(query->textAt(0));
  ASSERT_EQ(verifiers.size(), 2u);
  for (const std::string& v : verifiers) {
    EXPECT_EQ(v.find(kHash), std::string::npos);
    EXPECT_EQ(v.rfind("pbkdf2-sha256$1000$", 0), 0u) << v;
  }
  EXPECT_NE(verifiers[0], verifiers[1]);  // same hash, different salts
}

TEST_F(StoreTest, LoginNeedsExactUserIdAndHash) {
  const Customer alice = registered("alice");
  EXPECT_EQ(alice.profile.email, "alice@x.y");
  EXPECT_FALSE(store_.verifyLogin("alice", kHash + " ").has_value());
  EXPECT_FALSE(store_.verifyLogin("nobody", kHash).has_value());
  EXPECT_FALSE(store_.verifyLogin("", "").has_value());
}

TEST_F(StoreTest, PasswordChangeNeedsCurrentHash) {
  registered("alice");
  EXPECT_FALSE(store_.changePassword("alice", "NEW", "WRONG"));
  EXPECT_TRUE(store_.verifyLogin("alice", kHash).has_value());
  EXPECT_TRUE(store_.changePassword("alice", "NEW", kHash));
  EXPECT_FALSE(store_.verifyLogin("alice", kHash).has_value());
  EXPECT_TRUE(store_.verifyLogin("alice", "NEW").has_value());
}

TEST_F(StoreTest, SessionsLiveUntilLogoutOrIdleLimit) {
  const Customer alice = registered("alice");
  const std::string guid = store_.openSession(alice.id);
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_NE(guid, store_.openSession(alice.id));
  ASSERT_TRUE(store_.sessionCustomer(guid).has_value());
  EXPECT_EQ(store_.sessionCustomer(guid)->login, "alice");
  EXPECT_TRUE(store_.verifySessionLogin(guid, kHash).has_value());
  EXPECT_FALSE(store_.verifySessionLogin(guid, "WRONG").has_value());
  EXPECT_FALSE(store_.sessionCustomer("").has_value());
  EXPECT_FALSE(store_.sessionCustomer("alice").has_value());

  clock_ += ServiceStore::kSessionIdleLimit - 10;
  EXPECT_TRUE(store_.touchSession(guid));
  clock_ += ServiceStore::kSessionIdleLimit - 10;
  EXPECT_TRUE(store_.sessionCustomer(guid).has_value());
  clock_ += 20;
  EXPECT_FALSE(store_.sessionCustomer(guid).has_value());
  EXPECT_FALSE(store_.touchSession(guid));

  const std::string second = store_.openSession(alice.id);
  EXPECT_TRUE(store_.closeSession(second));
  EXPECT_FALSE(store_.sessionCustomer(second).has_value());
  EXPECT_FALSE(store_.closeSession(second));
}

TEST_F(StoreTest, OnlineCountsCustomersSeenInTheLastFiveMinutes) {
  const Customer alice = registered("alice");
  const Customer bob = registered("bob");
  registered("carol");
  const std::string a1 = store_.openSession(alice.id);
  store_.openSession(alice.id);
  store_.openSession(bob.id);
  EXPECT_EQ(store_.onlineCustomers(), 2);
  clock_ += ServiceStore::kOnlineWindow + 1;
  EXPECT_EQ(store_.onlineCustomers(), 0);
  store_.touchSession(a1);
  EXPECT_EQ(store_.onlineCustomers(), 1);
  EXPECT_EQ(store_.registeredCustomers(), 3);
}

TEST_F(StoreTest, ProductKeepsItsFieldsTagsAndBytes) {
  const Customer alice = registered("alice");
  NewProduct p;
  p.description = "it's red";
  p.dataTpl = std::string("tpl\0x", 5);
  p.image = std::string("\x89PNG\0\xff", 6);
  p.review = "good";
  p.otherData = "tax=1;coupon=SAVE";
  p.category = "Shoes";
  p.tags = "red, summer";
  p.url = "http://shop.example/red";
  const std::int64_t id = addProduct(alice, "Red shoe", "$1,299.00", p);

  const SearchPage page = store_.search(alice.id, everything());
  ASSERT_EQ(page.total, 1);
  const Product& got = page.products.at(0);
  EXPECT_EQ(got.id, id);
  EXPECT_EQ(got.description, "it's red");
  EXPECT_EQ(got.dataTpl, p.dataTpl);
  EXPECT_EQ(got.image, p.image);
  EXPECT_EQ(got.price, "$1,299.00");
  EXPECT_EQ(got.owner, "alice");
  EXPECT_EQ(got.createdAt, kStart);
  EXPECT_EQ(got.tags, (std::vector<std::string>{"red", "summer"}));
}

TEST_F(StoreTest, KeywordGrammarSelectsRecords) {
  const Customer alice = registered("alice");
  NewProduct withDesc;
  withDesc.description = "a cheap red dress";
  addProduct(alice, "Red dress", "1", withDesc);
  addProduct(alice, "Blue shoes");
  addProduct(alice, "Red shoes");
  NewProduct reviewed;
  reviewed.review = "great boots";
  addProduct(alice, "Boots", "1", reviewed);

  struct Case {
    std::vector<std::string> keywords;
    int searchFlag;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"+red"}, 7, {"Red dress", "Red shoes"}},
      {{"+red", "-cheap"}, 7, {"Red shoes"}},
      {{"+red", "-cheap"}, 1, {"Red dress", "Red shoes"}},
      {{"+\"red dress\""}, 1, {"Red dress"}},
      {{"+\"dress red\""}, 7, {}},
      {{"blue", "boots"}, 7, {"Blue shoes", "Boots"}},
      {{"boots"}, 1, {"Boots"}},
      {{"great"}, 1, {}},
      {{"great"}, 4, {"Boots"}},
      {{"+shoes", "red", "blue"}, 7, {"Blue shoes", "Red shoes"}},
      {{"*", "-shoes"}, 7, {"Boots", "Red dress"}},
      {{"*"}, 7, {"Blue shoes", "Boots", "Red dress", "Red shoes"}},
      // Injection attempts match as plain words, never as syntax.
      {{"+red\" OR \"blue"}, 7, {}},
      {{"+shoes OR boots"}, 7, {}},
      {{"+red'; DELETE FROM products; --"}, 7, {}},
      {{"-\"x\" OR *"}, 7, {"Blue shoes", "Boots", "Red dress", "Red shoes"}},
      {{"+description:cheap"}, 1, {}},
  };
  for (const Case& c : cases) {
    SearchSpec criteria = everything(c.keywords);
    criteria.searchFlag = c.searchFlag;
    EXPECT_EQ(names(criteria), c.expected) << c.keywords.front() << " flag " << c.searchFlag;
  }
  EXPECT_EQ(store_.search(alice.id, everything()).total, 4);
}

TEST_F(StoreTest, FiltersOnFlagsUsersSitesPriceAndCategory) {
  const Customer alice = registered("alice");
  const Customer bob = registered("bob");
  NewProduct a;
  a.review = "nice";
  a.url = "http://shop.example/a";
  a.category = "Shoes";
  addProduct(alice, "a", "5", a);
  NewProduct b;
  b.image = "IMG";
  b.url = "https://other.example/b";
  addProduct(bob, "b", "$15.50", b);
  NewProduct third;
  third.otherData = "coupon=XYZ";
  third.url = "http://shop.example/c";
  addProduct(bob, "c", "free", third);

  struct Case {
    const char* what;
    std::function<void(SearchSpec&)> set;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"review", [](SearchSpec& s) { s.reviewFlag = 1; }, {"a"}},
      {"image", [](SearchSpec& s) { s.imageFlag = 1; }, {"b"}},
      {"coupon", [](SearchSpec& s) { s.couponFlag = 1; }, {"c"}},
      {"mine", [](SearchSpec& s) { s.userFlag = 1; }, {"a"}},
      {"only bob",
       [](SearchSpec& s) {
         s.userFlag = 2;
         s.users = {"BOB"};
       },
       {"b", "c"}},
      {"only nobody", [](SearchSpec& s) { s.userFlag = 2; }, {}},
      {"not bob",
       [](SearchSpec& s) {
         s.userFlag = 3;
         s.users = {"bob"};
       },
       {"a"}},
      {"users ignored", [](SearchSpec& s) { s.users = {"bob"}; }, {"a", "b", "c"}},
      {"from site",
       [](SearchSpec& s) {
         s.urlFlag = 2;
         s.websites = {"shop.example"};
       },
       {"a", "c"}},
      {"exclude site",
       [](SearchSpec& s) {
         s.urlFlag = 1;
         s.websites = {"shop.example"};
       },
       {"b"}},
      {"minus in only mode",
       [](SearchSpec& s) {
         s.urlFlag = 2;
         s.websites = {"example", "-other"};
       },
       {"a", "c"}},
      {"sites ignored", [](SearchSpec& s) { s.websites = {"nothing"}; }, {"a", "b", "c"}},
      {"like wildcard is literal",
       [](SearchSpec& s) {
         s.urlFlag = 2;
         s.websites = {"%"};
       },
       {}},
      {"price from", [](SearchSpec& s) { s.priceFrom = "10"; }, {"b"}},
      {"price to", [](SearchSpec& s) { s.priceTo = "$10"; }, {"a"}},
      {"price range",
       [](SearchSpec& s) {
         s.priceFrom = "1";
         s.priceTo = "100";
       },
       {"a", "b"}},
      {"unreadable bound", [](SearchSpec& s) { s.priceFrom = "cheap"; }, {"a", "b", "c"}},
      {"category", [](SearchSpec& s) { s.category = "shoes"; }, {"a"}},
  };
  for (const Case& c : cases) {
    SearchSpec criteria = everything();
    c.set(criteria);
    EXPECT_EQ(names(criteria, alice.id), c.expected) << c.what;
  }
}

TEST_F(StoreTest, TimeRangesCountFromCreation) {
  const Customer alice = registered("alice");
  addProduct(alice, "old");
  clock_ += 20 * 86400;
  addProduct(alice, "recent");
  clock_ += 86400;
  SearchSpec criteria = everything();
  criteria.timeRange = "WEEK";
  EXPECT_EQ(names(criteria), (std::vector<std::string>{"recent"}));
  criteria.timeRange = "MONTH";
  EXPECT_EQ(names(criteria), (std::vector<std::string>{"old", "recent"}));
  criteria.timeRange = "ALL";
  EXPECT_EQ(store_.search(0, criteria).total, 2);
}

TEST_F(StoreTest, SortingAndPagingFollowTheRequest) {
  const Customer zed = registered("zed");
  const Customer amy = registered("amy");
  addProduct(zed, "b", "3");
  clock_ += 1;
  addProduct(amy, "c", "1");
  clock_ += 1;
  addProduct(zed, "a", "2");
  clock_ += 1;
  addProduct(amy, "d", "none");

  const std::pair<const char*, std::vector<std::string>> orders[] = {
      {"prod_price ASC", {"c", "a", "b", "d"}}, {"prod_price DESC", {"b", "a", "c", "d"}},
      {"prod_name DESC", {"d", "c", "b", "a"}}, {"date_inserted ASC", {"b", "c", "a", "d"}},
      {"cust_guid ASC", {"c", "d", "b", "a"}},  {"prod_name; DROP TABLE products", {"d", "a", "c", "b"}},
  };
  for (const auto& [orderBy, expected] : orders) {
    SearchSpec criteria = everything();
    criteria.orderBy = orderBy;
    EXPECT_EQ(names(criteria), expected) << orderBy;
  }

  SearchSpec page = everything();
  page.offSet = 1;
  page.rows = 2;
  const SearchPage result = store_.search(0, page);
  EXPECT_EQ(result.total, 4);
  EXPECT_EQ(result.products.size(), 2u);
  EXPECT_EQ(result.products[0].name, "b");
  page.offSet = -5;
  page.rows = 100000;
  EXPECT_EQ(store_.search(0, page).products.size(), 4u);
  page.rows = 0;
  EXPECT_TRUE(store_.search(0, page).products.empty());
}

TEST_F(StoreTest, WordCountsComeFromTheResultNames) {
  const Customer alice = registered("alice");
  addProduct(alice, "red shoes");
  addProduct(alice, "red dress");
  addProduct(alice, "blue hat");
  SearchSpec criteria = everything({"+red"});
  criteria.withWords = true;
  const SearchPage page = store_.search(0, criteria);
  ASSERT_FALSE(page.words.empty());
  EXPECT_EQ(page.words[0], (std::pair<std::string, int>{"red", 2}));
  EXPECT_EQ(page.words.size(), 3u);
  criteria.withWords = false;
  EXPECT_TRUE(store_.search(0, criteria).words.empty());
}

TEST_F(StoreTest, ChangesReachOnlyTheOwnersRecords) {
  const Customer alice = registered("alice");
  const Customer bob = registered("bob");
  const std::int64_t aliceItem = addProduct(alice, "lamp", "5");
  const std::int64_t bobItem = addProduct(bob, "lamp", "6");

  EXPECT_FALSE(store_.updateProduct(bob.id, aliceItem, "hacked", "x", "0"));
  EXPECT_EQ(store_.addTags(bob.id, "lamp", {"bobs"}), 1);
  EXPECT_EQ(store_.deleteProducts(bob.id, {aliceItem}), 0);
  EXPECT_TRUE(store_.updateProduct(alice.id, aliceItem, "desk lamp", "bright", "7.5"));

  const SearchPage page = store_.search(0, everything());
  ASSERT_EQ(page.total, 2);
  for (const Product& p : page.products) {
    if (p.id == aliceItem) {
      EXPECT_EQ(p.name, "desk lamp");
      EXPECT_EQ(p.price, "7.5");
      EXPECT_TRUE(p.tags.empty());
    } else {
      EXPECT_EQ(p.id, bobItem);
      EXPECT_EQ(p.tags, (std::vector<std::string>{"bobs"}));
    }
  }
  EXPECT_EQ(names(everything({"+desk"})), (std::vector<std::string>{"desk lamp"}));
  EXPECT_EQ(store_.deleteProducts(alice.id, {aliceItem, bobItem, 999}), 1);
  EXPECT_EQ(store_.search(0, everything()).total, 1);
}

TEST_F(StoreTest, TagsAreAddedOnceInOrder) {
  const Customer alice = registered("alice");
  addProduct(alice, "cup");
  addProduct(alice, "cup");
  EXPECT_EQ(store_.addTags(alice.id, "cup", {"white, big", "white"}), 2);
  EXPECT_EQ(store_.addTags(alice.id, "CUP", {"x"}), 0);
  for (const Product& p : store_.search(0, everything()).products) {
    EXPECT_EQ(p.tags, (std::vector<std::string>{"white", "big"}));
  }
}

TEST_F(StoreTest, TemplatesOfTheAddressComeFirstThenTheSite) {
  const Customer alice = registered("alice");
  store_.addTemplate(alice.id, "shop.example/item/1", "<t1/>");
  clock_ += 1;
  store_.addTemplate(alice.id, "shop.example/item/2", "<t2/>");
  store_.addTemplate(alice.id, "shop.example/item/2", "<t2/>");
  store_.addTemplate(alice.id, "other.example/item/1", "<o/>");
  const auto templates = store_.templatesFor("shop.example/item/1", 10);
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates[0].tmpl, "<t1/>");
  EXPECT_EQ(templates[1].url, "shop.example/item/2");
  EXPECT_TRUE(store_.templatesFor("nowhere.example/x", 10).empty());
  EXPECT_TRUE(store_.templatesFor("", 10).empty());
}

TEST_F(StoreTest, GroupsBelongToTheirOwner) {
  const Customer alice = registered("alice");
  const Customer bob = registered("bob");
  auto added = store_.addGroup(alice.id, "friends", {"bob", "carol", "bob"});
  ASSERT_TRUE(std::holds_alternative<std::int64_t>(added));
  const std::int64_t gid = std::get<std::int64_t>(added);
  EXPECT_TRUE(std::holds_alternative<Refusal>(store_.addGroup(alice.id, "friends", {})));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(store_.addGroup(alice.id, "Friends", {})));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(store_.addGroup(bob.id, "friends", {})));
  EXPECT_TRUE(std::holds_alternative<Refusal>(store_.addGroup(alice.id, "", {})));

  EXPECT_EQ(std::get<bool>(store_.updateGroup(bob.id, gid, "mine", {"x"})), false);
  EXPECT_EQ(store_.deleteGroups(bob.id, {gid}), 0);
  auto groups = store_.groups(alice.id);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].name, "friends");
  EXPECT_EQ(groups[1].members, (std::vector<std::string>{"bob", "carol", "bob"}));

  EXPECT_TRUE(std::get<bool>(store_.updateGroup(alice.id, gid, "friends", {"dave"})));
  EXPECT_EQ(store_.groups(alice.id)[1].members, (std::vector<std::string>{"dave"}));
  EXPECT_TRUE(std::holds_alternative<Refusal>(store_.updateGroup(alice.id, gid, "Friends", {})));
  EXPECT_EQ(store_.deleteGroups(alice.id, {gid, gid}), 1);
  EXPECT_EQ(store_.groups(alice.id).size(), 1u);
  EXPECT_EQ(store_.groups(bob.id).size(), 1u);
}

TEST_F(StoreTest, LeaderboardRanksByProductsStored) {
  const Customer alice = registered("alice");
  const Customer bob = registered("bob");
  registered("carol");
  addProduct(alice, "x");
  addProduct(bob, "y");
  addProduct(bob, "z");
  const auto rows = store_.leaderboard(10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].user, "bob");
  EXPECT_EQ(rows[0].products, 2);
  EXPECT_EQ(store_.leaderboard(1).size(), 1u);
  EXPECT_TRUE(store_.leaderboard(0).empty());
}

TEST_F(StoreTest, MigrationIsIdempotentAndRefusesNewerDatabases) {
  const Customer alice = registered("alice");
  addProduct(alice, "kept");
  {
    SqliteDb db(file());
    EXPECT_EQ(migrate(db), serviceMigrations().back().version);
    db.exec("PRAGMA user_version = 7");
    EXPECT_THROW(migrate(db), DbError);
  }
  ServiceStore reopened(file(), {[this] { return clock_.load(); }, 1000});
  EXPECT_EQ(reopened.search(0, everything()).total, 1);
}

TEST_F(StoreTest, FailedMigrationStepLeavesTheVersion) {
  SqliteDb db(folder_ / "other.db");
  const Migration steps[] = {{1, "CREATE TABLE t (x)"}, {2, "CREATE TABLE t (y)"}};
  EXPECT_THROW(migrate(db, steps), DbError);
  auto version = db.prepare("PRAGMA user_version");
  ASSERT_TRUE(version->step());
  EXPECT_EQ(version->intAt(0), 1);
}

TEST_F(StoreTest, ConcurrentWritersLoseNoRows) {
  const Customer alice = registered("alice");
  constexpr int kThreads = 6;
  constexpr int kEach = 60;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t, &alice] {
      ServiceStore store = openStore();
      for (int i = 0; i < kEach; ++i) {
        NewProduct p;
        p.name = "item " + std::to_string(t) + " " + std::to_string(i);
        p.price = "1";
        p.tags = "t" + std::to_string(t);
        store.addProduct(alice.id, p);
        if (i % 10 == 0) store.search(alice.id, everything());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(store_.search(0, everything()).total, kThreads * kEach);
  SearchSpec fts = everything({"+item"});
  EXPECT_EQ(store_.search(0, fts).total, kThreads * kEach);
}

}  // namespace
}  // namespace vdrasvc

namespace vdrasvc {
namespace {

// A search whose only conditions are keywords takes its own ways: the total from the
// full-text index (its vocabulary for one word), the page by walking the products in the asked
// order and testing each with the index's tokenizer when that is cheaper than sorting every
// match. The same search with a condition that keeps every product (this year's products) runs
// the plain query; both must agree on the page, the total and the words.
TEST_F(StoreTest, KeywordOnlySearchesAgreeWithThePlainQuery) {
  const Customer alice = registered("alice");
  const char* const kWords[] = {"Red", "blue", "Gr\xC3\xBCn", "lamp", "shoe", "red-lamp", "caf\xC3\xA9"};
  for (int i = 0; i < 300; ++i) {
    NewProduct extra;
    extra.description = std::string("a ") + kWords[(i * 3) % 7] + " thing";
    if (i % 5 == 0) extra.review = "rouge RED";
    addProduct(alice, std::string(kWords[i % 7]) + " " + kWords[(i / 7) % 7] + " " + std::to_string(i),
               std::to_string(i % 37) + ".50", extra);
  }
  struct Case {
    std::vector<std::string> keywords;
    int searchFlag;
  };
  const Case cases[] = {
      {{"+red"}, 7},         {{"red"}, 7},   {{"+RED"}, 1},  {{"+red", "-lamp"}, 7},         {{"-red"}, 7},
      {{"\"red lamp\""}, 7}, {{"+cafe"}, 7}, {{"+grun"}, 2}, {{"+lamp", "shoe", "blue"}, 4}, {{"+\"!!\""}, 7},
      {{"+zzz"}, 7},         {{"*"}, 7},
  };
  for (const Case& c : cases) {
    for (const char* order : {"prod_price ASC", "date_inserted DESC", "prod_name DESC", ""}) {
      for (int offset : {0, 3, 40, 400}) {
        SearchSpec fast = everything(c.keywords);
        fast.searchFlag = c.searchFlag;
        fast.orderBy = order;
        fast.rows = 5;
        fast.offSet = offset;
        fast.withWords = offset == 3;
        SearchSpec plain = fast;
        plain.timeRange = "YEAR";
        const SearchPage got = store_.search(alice.id, fast);
        const SearchPage want = store_.search(alice.id, plain);
        const std::string label = c.keywords.front() + " / " + order + " / " + std::to_string(offset) +
                                  " / " + std::to_string(c.searchFlag);
        EXPECT_EQ(got.total, want.total) << label;
        std::vector<std::int64_t> gotIds;
        std::vector<std::int64_t> wantIds;
        for (const Product& p : got.products) gotIds.push_back(p.id);
        for (const Product& p : want.products) wantIds.push_back(p.id);
        EXPECT_EQ(gotIds, wantIds) << label;
        EXPECT_EQ(got.words, want.words) << label;
      }
    }
  }
}

// Rows written before requests were checked may hold bytes that are not UTF-8; answers never
// carry them.
TEST_F(StoreTest, StoredIllFormedTextsAreAnsweredCleaned) {
  const Customer alice = registered("alice");
  const std::int64_t id = addProduct(alice, "planted");
  {
    SqliteDb db(file());
    auto plant = db.prepare("UPDATE products SET name = ?1, description = ?2 WHERE id = ?3");
    plant->bind(1, std::string_view("bad \xED\xA0\x80 name")).bind(2, std::string_view("\xC0\xAF"));
    plant->bind(3, id);
    plant->run();
  }
  const SearchPage page = store_.search(alice.id, everything());
  ASSERT_EQ(page.products.size(), 1u);
  EXPECT_EQ(page.products[0].name, "bad \xEF\xBF\xBD name");
  EXPECT_EQ(page.products[0].description, "\xEF\xBF\xBD");
}

// Signing in compares the login exactly; the index for that comparison keeps it from reading
// every customer.
TEST_F(StoreTest, ExactLoginComparisonHasAnIndex) {
  SqliteDb db(file());
  auto plan = db.prepare("EXPLAIN QUERY PLAN SELECT id FROM customers c WHERE c.login = ?1");
  ASSERT_TRUE(plan->step());
  EXPECT_NE(plan->textAt(3).find("customers_login_exact"), std::string::npos) << plan->textAt(3);
}

TEST(PasswordVerifierLimit, RunsPastTheLimitAreRefusedAtOnce) {
  PasswordVerifier::setConcurrencyLimit(1);
  std::atomic<bool> done{false};
  std::thread slow([&] {
    while (true) {  // the quick runs below may hold the one slot for a moment
      try {
        PasswordVerifier::create("x", 3'000'000);
        break;
      } catch (const PasswordVerifier::VerifierBusy&) {
      }
    }
    done = true;
  });
  bool refused = false;
  while (!done && !refused) {
    try {
      PasswordVerifier::create("y", 1);
    } catch (const PasswordVerifier::VerifierBusy&) {
      refused = true;
    }
  }
  slow.join();
  EXPECT_TRUE(refused);
  EXPECT_NO_THROW(PasswordVerifier::create("y", 1));
  PasswordVerifier::setConcurrencyLimit(0);
}

// The log keeper gives the log file back when nobody works and when it ends.
TEST_F(StoreTest, WalKeeperTruncatesTheLogWhenIdle) {
  const Customer alice = registered("alice");
  const std::filesystem::path log = file().string() + "-wal";
  {
    std::atomic<bool> idle{false};
    WalKeeper keeper(
        file(), [&] { return idle.load(); }, std::chrono::milliseconds(10));
    for (int i = 0; i < 200; ++i) addProduct(alice, "item " + std::to_string(i));
    ASSERT_GT(std::filesystem::file_size(log), 0u);
    idle = true;
    while (std::filesystem::file_size(log) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    addProduct(alice, "after");
    EXPECT_GT(std::filesystem::file_size(log), 0u);
  }
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
}

}  // namespace
}  // namespace vdrasvc

namespace vdrasvc {
namespace {

// Totals are kept between searches for as long as nothing a search can see has changed. The
// same search before and after each change, from another store that shares the kept totals
// (as the service's workers do) or from another connection altogether, gives the new total.
TEST_F(StoreTest, KeptTotalsFollowEveryChangeFromAnyConnection) {
  const Customer alice = registered("alice");
  const Customer bob = registered("bob");
  const std::int64_t kettle = addProduct(alice, "red kettle", "5");
  addProduct(bob, "red lamp", "20");
  addProduct(bob, "blue lamp", "30");

  auto cache = std::make_shared<SearchCache>();
  ServiceStore reader(file(), {[this] { return clock_.load(); }, 1000, true, cache});
  ServiceStore writer(file(), {[this] { return clock_.load(); }, 1000, true, cache});
  NewProduct cup;
  cup.name = "red cup";
  cup.price = "1";
  std::int64_t cupId = 0;
  auto raw = [this](const std::string& sql) {
    SqliteDb db(file());
    db.exec(sql.c_str());
  };

  struct Case {
    const char* what;
    std::function<void(SearchSpec&)> criteria;
    std::function<void()> change;
    int before;
    int after;
  };
  const Case cases[] = {
      {"one word, product added", [](SearchSpec& s) { s.keywords = {"+red"}; },
       [&] { cupId = writer.addProduct(bob.id, cup); }, 2, 3},
      {"everything, product deleted", [](SearchSpec&) {}, [&] { writer.deleteProducts(bob.id, {cupId}); }, 4,
       3},
      {"word and price, price changed",
       [](SearchSpec& s) {
         s.keywords = {"+red"};
         s.priceFrom = "10";
       },
       [&] { writer.updateProduct(alice.id, kettle, "red kettle", "", "15"); }, 1, 2},
      {"two words, renamed",
       [](SearchSpec& s) {
         s.keywords = {"+red", "-lamp"};
       },
       [&] { writer.updateProduct(alice.id, kettle, "green kettle", "", "15"); }, 1, 0},
      {"excluded word only, planted by another program",
       [](SearchSpec& s) {
         s.keywords = {"*", "-green"};
       },
       [&] {
         raw("INSERT INTO products (owner_id, name, description, url, price, data_tpl, image, review, "
             "other_data, category, image_url, created_at) "
             "SELECT id, 'planted', '', '', '', x'', x'', '', '', '', '', 1 FROM customers WHERE login = "
             "'bob'");
       },
       2, 3},
      {"one owner, login changed",
       [](SearchSpec& s) {
         s.userFlag = 2;
         s.users = {"robert"};
       },
       [&] { raw("UPDATE customers SET login = 'robert' WHERE login = 'bob'"); }, 0, 3},
      {"all, owner removed", [](SearchSpec&) {}, [&] { raw("DELETE FROM customers WHERE login = 'robert'"); },
       4, 1},
  };
  for (const Case& c : cases) {
    SearchSpec criteria = everything();
    c.criteria(criteria);
    EXPECT_EQ(reader.search(alice.id, criteria).total, c.before) << c.what;
    EXPECT_EQ(reader.search(alice.id, criteria).total, c.before) << c.what << " (kept)";
    c.change();
    EXPECT_EQ(reader.search(alice.id, criteria).total, c.after) << c.what;
    EXPECT_EQ(writer.search(alice.id, criteria).total, c.after) << c.what << " (other store)";
  }
}

// A keyword search's page comes from the set of products its words match, kept between
// searches: each change from another store must show on the next page of the same search.
TEST_F(StoreTest, KeptMatchSetsFollowEveryChange) {
  const Customer alice = registered("alice");
  for (int i = 0; i < 100; ++i) {
    addProduct(alice, "red item " + std::to_string(i));
    clock_ += 1;
  }
  auto cache = std::make_shared<SearchCache>();
  ServiceStore reader(file(), {[this] { return clock_.load(); }, 1000, true, cache});
  ServiceStore writer(file(), {[this] { return clock_.load(); }, 1000, true, cache});
  SearchSpec criteria = everything({"+red"});
  criteria.orderBy = "date_inserted DESC";
  criteria.rows = 3;
  criteria.withWords = true;
  auto firstName = [&] {
    const SearchPage page = reader.search(alice.id, criteria);
    EXPECT_EQ(page.products.size(), 3u);
    return page.products.empty() ? std::string() : page.products[0].name;
  };
  EXPECT_EQ(firstName(), "red item 99");

  NewProduct newest;
  newest.name = "red newest";
  newest.price = "1";
  const std::int64_t id = writer.addProduct(alice.id, newest);
  EXPECT_EQ(firstName(), "red newest");
  EXPECT_EQ(reader.search(alice.id, criteria).total, 101);
  writer.updateProduct(alice.id, id, "blue newest", "", "1");
  EXPECT_EQ(firstName(), "red item 99");
  writer.updateProduct(alice.id, id, "red again", "", "1");
  EXPECT_EQ(firstName(), "red again");
  writer.deleteProducts(alice.id, {id});
  EXPECT_EQ(firstName(), "red item 99");
  EXPECT_EQ(reader.search(alice.id, criteria).total, 100);
}

// Workers share one cache while others write: each one's search after its own write counts
// that write, whatever another worker kept meanwhile.
TEST_F(StoreTest, SharedCacheNeverHidesTheSearchersOwnWrites) {
  const Customer alice = registered("alice");
  constexpr int kThreads = 4;
  constexpr int kEach = 40;
  auto cache = std::make_shared<SearchCache>();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ServiceStore store(file(), {[this] { return clock_.load(); }, 1000, true, cache});
      for (int i = 1; i <= kEach; ++i) {
        NewProduct p;
        p.name = "item " + std::to_string(t) + " " + std::to_string(i);
        p.price = "1";
        store.addProduct(alice.id, p);
        for (const char* keyword : {"+item", "*"}) {
          SearchSpec criteria = everything({keyword});
          criteria.rows = 3;
          criteria.orderBy = "date_inserted DESC";
          EXPECT_GE(store.search(alice.id, criteria).total, i) << keyword;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  ServiceStore reader(file(), {[this] { return clock_.load(); }, 1000, true, cache});
  EXPECT_EQ(reader.search(alice.id, everything({"+item"})).total, kThreads * kEach);
}

// Product ids written by hand far beyond the others must not make a keyword search build a
// set of that size: it counts and pages through the index instead, to the same answer.
TEST_F(StoreTest, FarApartIdsStillSearchByKeywords) {
  const Customer alice = registered("alice");
  for (int i = 0; i < 50; ++i) addProduct(alice, "red item " + std::to_string(i));
  {
    SqliteDb db(file());
    db.exec(
        "INSERT INTO products (id, owner_id, name, description, url, price, data_tpl, image, review, "
        "other_data, category, image_url, created_at) "
        "SELECT 1000000000000, id, 'red far', '', '', '', x'', x'', '', '', '', '', 1 FROM customers");
  }
  for (const std::vector<std::string>& keywords :
       {std::vector<std::string>{"+red"}, std::vector<std::string>{"*", "-blue"}}) {
    SearchSpec criteria = everything(keywords);
    criteria.orderBy = "date_inserted ASC";
    criteria.rows = 1;
    const SearchPage page = store_.search(alice.id, criteria);
    EXPECT_EQ(page.total, 51) << keywords.back();
    ASSERT_EQ(page.products.size(), 1u) << keywords.back();
    EXPECT_EQ(page.products[0].name, "red far") << keywords.back();
  }
}

// A page is read in the order of an index, not sorted out of every product: for each sort
// order of an unfiltered search, and for the newest first of one customer's products (by the
// caller's id or by login), as the store's page query asks them.
TEST_F(StoreTest, PageQueriesReadAnIndexInOrder) {
  const std::string from =
      "SELECT p.id, p.name FROM products p JOIN customers c ON c.id = p.owner_id WHERE 1";
  std::vector<std::string> queries;
  for (const char* column : {"prod_name", "prod_price", "cust_guid", "prod_url", "date_inserted"}) {
    for (const char* direction : {" ASC", " DESC"}) {
      queries.push_back(from + " ORDER BY " + orderByClause(std::string(column) + direction));
    }
  }
  for (const char* filter : {" AND p.owner_id = ?", " AND c.login COLLATE NOCASE IN (?)"}) {
    queries.push_back(from + filter + " ORDER BY " + orderByClause(""));
    queries.push_back(from + filter + " AND p.created_at >= ? ORDER BY " + orderByClause(""));
  }
  SqliteDb db(file());
  for (const std::string& query : queries) {
    auto plan = db.prepare("EXPLAIN QUERY PLAN " + query + " LIMIT ? OFFSET ?");
    std::string steps;
    while (plan->step()) steps += plan->textAt(3) + "; ";
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << query << ": " << steps;
  }
}

// A keyword search walks the products in the asked order without the customers, except when
// it sorts by their logins: that order must come out as the plain query gives it.
TEST_F(StoreTest, KeywordWalkSortedByOwnerAgreesWithThePlainQuery) {
  const Customer zed = registered("Zed");
  const Customer amy = registered("amy");
  for (int i = 0; i < 120; ++i) {
    addProduct(i % 3 == 0 ? zed : amy, (i % 2 == 0 ? "red item " : "blue item ") + std::to_string(i));
  }
  for (const char* order : {"cust_guid ASC", "cust_guid DESC"}) {
    for (int offset : {0, 25}) {
      SearchSpec fast = everything({"+red"});
      fast.orderBy = order;
      fast.rows = 5;
      fast.offSet = offset;
      SearchSpec plain = fast;
      plain.timeRange = "YEAR";
      const SearchPage got = store_.search(0, fast);
      const SearchPage want = store_.search(0, plain);
      EXPECT_EQ(got.total, 60);
      ASSERT_EQ(got.products.size(), want.products.size()) << order << " " << offset;
      for (std::size_t i = 0; i < got.products.size(); ++i) {
        EXPECT_EQ(got.products[i].id, want.products[i].id) << order << " " << offset << " row " << i;
      }
    }
  }
}

}  // namespace
}  // namespace vdrasvc
