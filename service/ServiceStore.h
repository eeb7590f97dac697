#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "SqliteDb.h"

namespace vdrasvc {

class MatchSet;
struct KeywordQuery;
struct SearchCache;
class WalLimit;

struct CustomerProfile {
  std::string fname;
  std::string lname;
  std::string country;
  std::string state;
  std::string zip;
  std::string email;
};

struct Customer {
  std::int64_t id = 0;
  std::string login;
  std::string publicGuid;
  CustomerProfile profile;
};

// A product as it is stored: the texts as the client meant them (quote doubling undone) and
// the template and image as bytes (decimal text decoded).
struct NewProduct {
  std::string name;
  std::string description;
  std::string url;
  std::string price;
  std::string dataTpl;
  std::string image;
  std::string review;
  std::string otherData;
  std::string category;
  std::string tags;  // comma-separated
  std::string imageUrl;
};

struct Product {
  std::int64_t id = 0;
  std::string name;
  std::string description;
  std::string url;
  std::string price;
  std::string dataTpl;
  std::string image;
  std::string review;
  std::string otherData;
  std::string owner;  // the owner's login name
  std::int64_t createdAt = 0;
  std::string category;
  std::vector<std::string> tags;
};

struct UrlTemplate {
  std::string url;
  std::string tmpl;
};

struct Group {
  std::int64_t id = 0;
  std::string name;
  std::vector<std::string> members;
};

// One search as the service takes it: the fields of the advanced search request.
struct SearchSpec {
  std::vector<std::string> keywords;
  std::vector<std::string> users;
  std::vector<std::string> websites;
  int reviewFlag = 0;
  int imageFlag = 0;
  int couponFlag = 0;
  int userFlag = 0;  // 0 anyone, 1 the caller, 2 only `users`, 3 not `users`
  int urlFlag = 0;   // 0 ignore `websites`, 1 exclude them, 2 only them
  int searchFlag = 7;
  std::string timeRange;
  std::string priceFrom;
  std::string priceTo;
  std::string category;
  std::string orderBy;
  int offSet = 0;
  int rows = 0;
  bool withWords = false;  // also count the words of the results
};

struct SearchPage {
  int total = 0;
  std::vector<Product> products;
  std::vector<std::pair<std::string, int>> words;
};

struct LeaderRow {
  std::string user;
  std::int64_t products = 0;
};

// Why a registration or a group change was refused; the service's reply text.
struct Refusal {
  std::string reason;
};

// The service's data on one SQLite connection: accounts, sessions, products, templates and
// groups. Every change that names records checks them against the calling customer, so no
// request can touch another customer's products or groups. All SQL is constant text with bound
// parameters. One store per thread (it owns a connection); several stores may share one file.
class ServiceStore {
 public:
  struct Options {
    std::function<std::int64_t()> clock;  // seconds since the epoch; default: the system clock
    int kdfIterations = 0;                // 0: PasswordVerifier's default
    // false: commits never checkpoint the log; a WalKeeper does (two checkpointers at once
    // make each other's truncating run fail).
    bool autoCheckpoint = true;
    // What searches keep, shared by every store of this database file; none: the store keeps
    // its own.
    std::shared_ptr<SearchCache> cache = nullptr;
    // Holds the log to a size, shared by every store of this database file (with
    // autoCheckpoint false); none: no limit.
    std::shared_ptr<WalLimit> walLimit = nullptr;
  };

  // Opens (and creates) the database; does not migrate it (call migrate() once first).
  ServiceStore(const std::filesystem::path& file, Options options);
  explicit ServiceStore(const std::filesystem::path& file) : ServiceStore(file, Options{}) {}
  ~ServiceStore();

  // Seconds a session counts as online after its last sign of life.
  static constexpr std::int64_t kOnlineWindow = 5 * 60;
  // Sessions unused for longer than this are refused and purged.
  static constexpr std::int64_t kSessionIdleLimit = 30LL * 24 * 60 * 60;
  // Upper bounds of a single request.
  static constexpr int kMaxRows = 200;
  static constexpr std::size_t kMaxListEntries = 100;

  // ---- accounts ----
  // Registers a customer. Returns the new customer's public guid, or the reason for refusal.
  std::variant<std::string, Refusal> registerCustomer(const std::string& login,
                                                      const std::string& passwordHash,
                                                      const CustomerProfile& profile);
  // The customer whose login and password hash match; none otherwise.
  std::optional<Customer> verifyLogin(const std::string& login, const std::string& passwordHash);
  // The customer of a live session whose password hash matches (the profile dialog logs in
  // again with its session id in place of the user id).
  std::optional<Customer> verifySessionLogin(const std::string& guid, const std::string& passwordHash);
  bool changePassword(const std::string& login, const std::string& newHash, const std::string& currentHash);
  bool updateProfile(std::int64_t customerId, const CustomerProfile& profile);
  bool emailKnown(const std::string& email);
  bool loginKnown(const std::string& login);

  // ---- sessions ----
  std::string openSession(std::int64_t customerId);
  // The customer of a live session; none for an unknown, empty or expired guid.
  std::optional<Customer> sessionCustomer(const std::string& guid);
  // Marks a session alive. False for an unknown guid.
  bool touchSession(const std::string& guid);
  bool closeSession(const std::string& guid);

  // ---- statistics ----
  std::int64_t registeredCustomers();
  std::int64_t onlineCustomers();
  std::vector<LeaderRow> leaderboard(int limit);

  // ---- products ----
  std::int64_t addProduct(std::int64_t ownerId, const NewProduct& product);
  // Changes name, description and price of the owner's product `productId`. False when the
  // owner has no such product.
  bool updateProduct(std::int64_t ownerId, std::int64_t productId, const std::string& name,
                     const std::string& description, const std::string& price);
  // Adds the tags to every product of the owner with that item name. Returns the number of
  // products tagged.
  int addTags(std::int64_t ownerId, const std::string& productName, const std::vector<std::string>& tags);
  // Deletes those of `ids` that the owner has. Returns how many were deleted.
  int deleteProducts(std::int64_t ownerId, const std::vector<std::int64_t>& ids);
  SearchPage search(std::int64_t callerId, const SearchSpec& criteria);
  std::vector<Product> productsByName(const std::string& name, int limit);

  // ---- templates ----
  void addTemplate(std::int64_t ownerId, const std::string& url, const std::string& tmpl);
  // The templates stored for `url`, then those of other pages of its host, newest first.
  std::vector<UrlTemplate> templatesFor(const std::string& url, int limit);

  // ---- groups ----
  std::variant<std::int64_t, Refusal> addGroup(std::int64_t ownerId, const std::string& name,
                                               const std::vector<std::string>& members);
  // Replaces name and members of the owner's group. False when the owner has no such group.
  std::variant<bool, Refusal> updateGroup(std::int64_t ownerId, std::int64_t groupId, const std::string& name,
                                          const std::vector<std::string>& members);
  int deleteGroups(std::int64_t ownerId, const std::vector<std::int64_t>& ids);
  std::vector<Group> groups(std::int64_t ownerId);

  // Text of a creation time as the service answers it ("YYYY-MM-DD HH:MM:SS", local time).
  static std::string formatTime(std::int64_t when);

 private:
  std::int64_t now() const;
  std::optional<Customer> customerWhere(const std::string& sql, const std::string& key);
  void insertTags(std::int64_t productId, const std::vector<std::string>& tags);
  void loadTags(Product& product);
  void replaceMembers(std::int64_t groupId, const std::vector<std::string>& members);
  // Runs `deleteSql` (binding ?1 = row id, ?2 = owner) once per id, in one transaction; only
  // the owner's rows go. Returns how many rows went.
  int deleteOwnedRows(const char* deleteSql, std::int64_t ownerId, const std::vector<std::int64_t>& ids);

  // The generation of what searches read (see SearchCache), in the current snapshot.
  std::int64_t searchGeneration();
  // The total (`knownTotal` when kept) and, when that is cheaper than sorting the matches, the
  // page of a search whose only conditions are keywords. Returns whether it read the page (ids
  // and names).
  bool searchByKeywordsOnly(const KeywordQuery& keywords, const std::string& order, int offset, int wanted,
                            std::int64_t generation, std::optional<int> knownTotal, int& total,
                            std::vector<std::int64_t>& ids, std::vector<std::string>& names);
  // The full-text expression of the products `keywords` select (for excluded words alone: of
  // those they do not select).
  static std::string matchExpression(const KeywordQuery& keywords);
  // The products that `keywords` select, from the full-text index; `products`: how many there
  // are. None when the product ids are too sparse for a set.
  std::shared_ptr<const MatchSet> readMatchSet(const KeywordQuery& keywords, int products);

  SqliteDb db_;
  Options options_;
};

}  // namespace vdrasvc
