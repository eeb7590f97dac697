#include "ServiceStore.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <ctime>
#include <variant>

#include "detail/PasswordVerifier.h"
#include "detail/ProductFields.h"
#include "detail/SearchQuery.h"
#include "detail/SearchCache.h"
#include "detail/WalLimit.h"

namespace vdrasvc {
namespace {

constexpr std::size_t kMaxLoginLength = 64;
constexpr std::size_t kMaxProfileField = 256;
constexpr std::size_t kMaxGroupName = 128;
constexpr int kWordSample = 200;
constexpr std::size_t kMaxWords = 30;

const std::string kCustomerColumns =
    "c.id, c.login, c.public_guid, c.fname, c.lname, c.country, c.state, c.zip, c.email";

Customer readCustomer(const Statement& row) {
  Customer customer;
  customer.id = row.int64At(0);
  customer.login = row.utf8At(1);
  customer.publicGuid = row.utf8At(2);
  customer.profile = {row.utf8At(3), row.utf8At(4), row.utf8At(5),
                      row.utf8At(6), row.utf8At(7), row.utf8At(8)};
  return customer;
}

bool hasControlCharacter(const std::string& text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return true;
  }
  return false;
}

std::optional<Refusal> checkProfile(const CustomerProfile& profile) {
  for (const std::string* field :
       {&profile.fname, &profile.lname, &profile.country, &profile.state, &profile.zip, &profile.email}) {
    if (field->size() > kMaxProfileField) return Refusal{"A field of the profile is too long"};
  }
  return std::nullopt;
}

// The host part of a page address without scheme ("shop.example/item/1" gives
// "shop.example").
std::string hostOfAddress(const std::string& address) { return address.substr(0, address.find('/')); }

// Bound values of a query assembled from constant fragments, bound in order.
class Bindings {
 public:
  void add(std::int64_t value) { values_.push_back({Kind::Integer, value, 0.0, {}}); }
  void add(double value) { values_.push_back({Kind::Real, 0, value, {}}); }
  void add(std::string value) { values_.push_back({Kind::Text, 0, 0.0, std::move(value)}); }
  // The values as one text that tells any two lists apart (kind, length and bytes of each).
  std::string key() const {
    std::string out;
    for (const Value& value : values_) {
      switch (value.kind) {
        case Kind::Integer:
          out += "i" + std::to_string(value.integer);
          break;
        case Kind::Real:
          out += "r" + std::to_string(std::bit_cast<std::uint64_t>(value.real));
          break;
        case Kind::Text:
          out += "t" + std::to_string(value.text.size()) + ":" + value.text;
          break;
      }
      out += ';';
    }
    return out;
  }
  // Binds every value from parameter 1 on; returns the index of the next parameter.
  int bindAll(Statement& statement) const {
    int index = 1;
    for (const Value& value : values_) {
      switch (value.kind) {
        case Kind::Integer:
          statement.bind(index, value.integer);
          break;
        case Kind::Real:
          statement.bind(index, value.real);
          break;
        case Kind::Text:
          statement.bind(index, std::string_view(value.text));
          break;
      }
      ++index;
    }
    return index;
  }

 private:
  enum class Kind { Integer, Real, Text };
  struct Value {
    Kind kind;
    std::int64_t integer;
    double real;
    std::string text;
  };
  std::vector<Value> values_;
};

// Whether `sql` (one parameter, ?1 = key) finds a row.
bool keyFound(SqliteDb& db, const std::string& sql, const std::string& key) {
  auto query = db.prepare(sql);
  query->bind(1, key);
  return query->step();
}

// The customer `sql` finds (the customer columns, then the verifier), when `passwordHash`
// matches the stored verifier. The statement is given back before the slow check.
template <typename BindKeys>
std::optional<Customer> customerWithPassword(SqliteDb& db, const std::string& sql, BindKeys bindKeys,
                                             const std::string& passwordHash) {
  std::string verifier;
  std::optional<Customer> customer;
  {
    auto query = db.prepare(sql);
    bindKeys(*query);
    if (!query->step()) return std::nullopt;
    customer = readCustomer(*query);
    verifier = query->textAt(9);
  }
  if (!PasswordVerifier::check(passwordHash, verifier)) return std::nullopt;
  return customer;
}

std::string placeholders(std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += i == 0 ? "?" : ", ?";
  return out;
}

template <typename T>
std::vector<T> capped(const std::vector<T>& list) {
  if (list.size() <= ServiceStore::kMaxListEntries) return list;
  return std::vector<T>(list.begin(), list.begin() + ServiceStore::kMaxListEntries);
}

const std::string kProductColumns =
    "p.id, p.name, p.description, p.url, p.price, p.data_tpl, p.image, p.review, "
    "p.other_data, c.login, p.created_at, p.category";

Product readProduct(const Statement& row) {
  Product product;
  product.id = row.int64At(0);
  product.name = row.utf8At(1);
  product.description = row.utf8At(2);
  product.url = row.utf8At(3);
  product.price = row.utf8At(4);
  product.dataTpl = row.textAt(5);
  product.image = row.textAt(6);
  product.review = row.utf8At(7);
  product.otherData = row.utf8At(8);
  product.owner = row.utf8At(9);
  product.createdAt = row.int64At(10);
  product.category = row.utf8At(11);
  return product;
}

}  // namespace

ServiceStore::ServiceStore(const std::filesystem::path& file, Options options)
    : db_(file), options_(std::move(options)) {
  if (options_.kdfIterations <= 0) options_.kdfIterations = PasswordVerifier::kDefaultIterations;
  if (!options_.cache) options_.cache = std::make_shared<SearchCache>();
  if (!options_.autoCheckpoint) db_.exec("PRAGMA wal_autocheckpoint=0");
  if (options_.walLimit) options_.walLimit->watch(db_.handle());
}

ServiceStore::~ServiceStore() = default;

std::int64_t ServiceStore::now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string ServiceStore::formatTime(std::int64_t when) {
  const auto t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// ---- accounts ----

std::variant<std::string, Refusal> ServiceStore::registerCustomer(const std::string& login,
                                                                  const std::string& passwordHash,
                                                                  const CustomerProfile& profile) {
  if (login.empty()) return Refusal{"User id is required"};
  if (login.size() > kMaxLoginLength) return Refusal{"User id is too long"};
  if (hasControlCharacter(login) || login.front() == ' ' || login.back() == ' ' || isGuidText(login)) {
    return Refusal{"User id is not allowed"};
  }
  if (passwordHash.empty()) return Refusal{"Password is required"};
  if (auto refusal = checkProfile(profile)) return *refusal;

  // The slow part runs before the write lock is taken.
  const std::string verifier = PasswordVerifier::create(passwordHash, options_.kdfIterations);
  const std::string guid = randomGuid();
  WriteTransaction transaction(db_);
  if (keyFound(db_, "SELECT 1 FROM customers WHERE login = ?1 COLLATE NOCASE", login)) {
    return Refusal{"User id already taken"};
  }
  auto insert = db_.prepare(
      "INSERT INTO customers (login, public_guid, verifier, fname, lname, country, state, zip, "
      "email, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  insert->bind(1, login).bind(2, guid).bind(3, verifier);
  insert->bind(4, profile.fname).bind(5, profile.lname).bind(6, profile.country);
  insert->bind(7, profile.state).bind(8, profile.zip).bind(9, profile.email).bind(10, now());
  insert->run();
  transaction.commit();
  return guid;
}

std::optional<Customer> ServiceStore::customerWhere(const std::string& sql, const std::string& key) {
  auto query = db_.prepare(sql);
  query->bind(1, key);
  if (!query->step()) return std::nullopt;
  return readCustomer(*query);
}

std::optional<Customer> ServiceStore::verifyLogin(const std::string& login, const std::string& passwordHash) {
  if (login.empty()) return std::nullopt;
  return customerWithPassword(
      db_, "SELECT " + kCustomerColumns + ", c.verifier FROM customers c WHERE c.login = ?1",
      [&](Statement& query) { query.bind(1, login); }, passwordHash);
}

std::optional<Customer> ServiceStore::verifySessionLogin(const std::string& guid,
                                                         const std::string& passwordHash) {
  if (guid.empty()) return std::nullopt;
  const std::int64_t idleSince = now() - kSessionIdleLimit;
  return customerWithPassword(
      db_,
      "SELECT " + kCustomerColumns +
          ", c.verifier FROM sessions s JOIN customers c ON c.id = "
          "s.customer_id WHERE s.guid = ?1 AND s.last_seen >= ?2",
      [&](Statement& query) { query.bind(1, guid).bind(2, idleSince); }, passwordHash);
}

bool ServiceStore::changePassword(const std::string& login, const std::string& newHash,
                                  const std::string& currentHash) {
  if (newHash.empty()) return false;
  const std::optional<Customer> customer = verifyLogin(login, currentHash);
  if (!customer) return false;
  const std::string verifier = PasswordVerifier::create(newHash, options_.kdfIterations);
  auto update = db_.prepare("UPDATE customers SET verifier = ?1 WHERE id = ?2");
  update->bind(1, verifier).bind(2, customer->id);
  update->run();
  return db_.changes() == 1;
}

bool ServiceStore::updateProfile(std::int64_t customerId, const CustomerProfile& profile) {
  if (checkProfile(profile)) return false;
  auto update = db_.prepare(
      "UPDATE customers SET fname = ?1, lname = ?2, country = ?3, state = ?4, zip = ?5, "
      "email = ?6 WHERE id = ?7");
  update->bind(1, profile.fname).bind(2, profile.lname).bind(3, profile.country);
  update->bind(4, profile.state).bind(5, profile.zip).bind(6, profile.email).bind(7, customerId);
  update->run();
  return db_.changes() == 1;
}

bool ServiceStore::emailKnown(const std::string& email) {
  return !email.empty() && keyFound(db_, "SELECT 1 FROM customers WHERE email = ?1 COLLATE NOCASE", email);
}

bool ServiceStore::loginKnown(const std::string& login) {
  return !login.empty() && keyFound(db_, "SELECT 1 FROM customers WHERE login = ?1", login);
}

// ---- sessions ----

std::string ServiceStore::openSession(std::int64_t customerId) {
  const std::string guid = randomGuid();
  const std::int64_t at = now();
  WriteTransaction transaction(db_);
  {
    auto purge = db_.prepare("DELETE FROM sessions WHERE last_seen < ?1");
    purge->bind(1, at - kSessionIdleLimit);
    purge->run();
  }
  auto insert =
      db_.prepare("INSERT INTO sessions (guid, customer_id, created_at, last_seen) VALUES (?1, ?2, ?3, ?3)");
  insert->bind(1, guid).bind(2, customerId).bind(3, at);
  insert->run();
  transaction.commit();
  return guid;
}

std::optional<Customer> ServiceStore::sessionCustomer(const std::string& guid) {
  if (guid.empty()) return std::nullopt;
  auto query = db_.prepare("SELECT " + kCustomerColumns +
                           " FROM sessions s JOIN customers c ON c.id = s.customer_id "
                           "WHERE s.guid = ?1 AND s.last_seen >= ?2");
  query->bind(1, guid).bind(2, now() - kSessionIdleLimit);
  if (!query->step()) return std::nullopt;
  return readCustomer(*query);
}

bool ServiceStore::touchSession(const std::string& guid) {
  if (guid.empty()) return false;
  const std::int64_t at = now();
  auto update = db_.prepare("UPDATE sessions SET last_seen = ?1 WHERE guid = ?2 AND last_seen >= ?3");
  update->bind(1, at).bind(2, guid).bind(3, at - kSessionIdleLimit);
  update->run();
  return db_.changes() == 1;
}

bool ServiceStore::closeSession(const std::string& guid) {
  if (guid.empty()) return false;
  auto remove = db_.prepare("DELETE FROM sessions WHERE guid = ?1");
  remove->bind(1, guid);
  remove->run();
  return db_.changes() == 1;
}

// ---- statistics ----

std::int64_t ServiceStore::registeredCustomers() {
  auto query = db_.prepare("SELECT count(*) FROM customers");
  return query->step() ? query->int64At(0) : 0;
}

std::int64_t ServiceStore::onlineCustomers() {
  auto query = db_.prepare("SELECT count(DISTINCT customer_id) FROM sessions WHERE last_seen >= ?1");
  query->bind(1, now() - kOnlineWindow);
  return query->step() ? query->int64At(0) : 0;
}

std::vector<LeaderRow> ServiceStore::leaderboard(int limit) {
  std::vector<LeaderRow> rows;
  if (limit <= 0) return rows;
  auto query = db_.prepare(
      "SELECT c.login, count(*) AS stored FROM products p JOIN customers c ON c.id = p.owner_id "
      "GROUP BY p.owner_id ORDER BY stored DESC, c.login COLLATE NOCASE LIMIT ?1");
  query->bind(1, limit);
  while (query->step()) rows.push_back({query->utf8At(0), query->int64At(1)});
  return rows;
}

// ---- products ----

void ServiceStore::insertTags(std::int64_t productId, const std::vector<std::string>& tags) {
  auto insert = db_.prepare(
      "INSERT OR IGNORE INTO product_tags (product_id, position, tag) "
      "SELECT ?1, coalesce(max(position), 0) + 1, ?2 FROM product_tags WHERE product_id = ?1");
  for (const std::string& tag : capped(tags)) {
    insert->reset();
    insert->bind(1, productId).bind(2, tag);
    insert->run();
  }
}

void ServiceStore::loadTags(Product& product) {
  auto query = db_.prepare("SELECT tag FROM product_tags WHERE product_id = ?1 ORDER BY position");
  query->bind(1, product.id);
  while (query->step()) product.tags.push_back(query->utf8At(0));
}

std::int64_t ServiceStore::addProduct(std::int64_t ownerId, const NewProduct& product) {
  const std::optional<double> priceValue = parsePrice(product.price);
  WriteTransaction transaction(db_);
  std::int64_t id = 0;
  {
    auto insert = db_.prepare(
        "INSERT INTO products (owner_id, name, description, url, price, price_value, data_tpl, "
        "image, review, other_data, category, image_url, has_coupon, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    insert->bind(1, ownerId).bind(2, product.name).bind(3, product.description);
    insert->bind(4, product.url).bind(5, product.price);
    if (priceValue) {
      insert->bind(6, *priceValue);
    } else {
      insert->bindNull(6);
    }
    insert->bindBlob(7, product.dataTpl).bindBlob(8, product.image);
    insert->bind(9, product.review).bind(10, product.otherData).bind(11, product.category);
    insert->bind(12, product.imageUrl).bind(13, hasCoupon(product.otherData) ? 1 : 0);
    insert->bind(14, now());
    insert->run();
    id = db_.lastInsertId();
  }
  insertTags(id, splitTags(product.tags));
  transaction.commit();
  return id;
}

bool ServiceStore::updateProduct(std::int64_t ownerId, std::int64_t productId, const std::string& name,
                                 const std::string& description, const std::string& price) {
  const std::optional<double> priceValue = parsePrice(price);
  auto update = db_.prepare(
      "UPDATE products SET name = ?1, description = ?2, price = ?3, price_value = ?4 "
      "WHERE id = ?5 AND owner_id = ?6");
  update->bind(1, name).bind(2, description).bind(3, price);
  if (priceValue) {
    update->bind(4, *priceValue);
  } else {
    update->bindNull(4);
  }
  update->bind(5, productId).bind(6, ownerId);
  update->run();
  return db_.changes() == 1;
}

int ServiceStore::addTags(std::int64_t ownerId, const std::string& productName,
                          const std::vector<std::string>& tags) {
  std::vector<std::string> split;
  for (const std::string& text : capped(tags)) {
    for (std::string& tag : splitTags(text)) split.push_back(std::move(tag));
  }
  WriteTransaction transaction(db_);
  std::vector<std::int64_t> ids;
  {
    auto query = db_.prepare("SELECT id FROM products WHERE owner_id = ?1 AND name = ?2");
    query->bind(1, ownerId).bind(2, productName);
    while (query->step()) ids.push_back(query->int64At(0));
  }
  for (std::int64_t id : ids) insertTags(id, split);
  transaction.commit();
  return static_cast<int>(ids.size());
}

int ServiceStore::deleteOwnedRows(const char* deleteSql, std::int64_t ownerId,
                                  const std::vector<std::int64_t>& ids) {
  int deleted = 0;
  WriteTransaction transaction(db_);
  auto remove = db_.prepare(deleteSql);
  for (std::int64_t id : capped(ids)) {
    remove->reset();
    remove->bind(1, id).bind(2, ownerId);
    remove->run();
    deleted += db_.changes();
  }
  transaction.commit();
  return deleted;
}

int ServiceStore::deleteProducts(std::int64_t ownerId, const std::vector<std::int64_t>& ids) {
  return deleteOwnedRows("DELETE FROM products WHERE id = ?1 AND owner_id = ?2", ownerId, ids);
}

SearchPage ServiceStore::search(std::int64_t callerId, const SearchSpec& criteria) {
  // The WHERE clause is put together from constant fragments chosen by the request's flags;
  // every value travels as a bound parameter.
  std::string where = " FROM products p JOIN customers c ON c.id = p.owner_id WHERE 1";
  Bindings bindings;

  const KeywordQuery keywords = buildKeywordQuery(capped(criteria.keywords), criteria.searchFlag);
  if (!keywords.match.empty()) {
    where += " AND p.id IN (SELECT rowid FROM products_fts WHERE products_fts MATCH ?)";
    bindings.add(keywords.match);
  }
  if (!keywords.exclude.empty()) {
    where += " AND p.id NOT IN (SELECT rowid FROM products_fts WHERE products_fts MATCH ?)";
    bindings.add(keywords.exclude);
  }
  const std::size_t keywordConditionsEnd = where.size();
  if (criteria.reviewFlag == 1) where += " AND p.review <> ''";
  if (criteria.imageFlag == 1) where += " AND length(p.image) > 0";
  if (criteria.couponFlag == 1) where += " AND p.has_coupon = 1";

  const std::vector<std::string> users = capped(criteria.users);
  if (criteria.userFlag == 1) {
    where += " AND p.owner_id = ?";
    bindings.add(callerId);
  } else if (criteria.userFlag == 2) {
    where += users.empty() ? " AND 0" : " AND c.login COLLATE NOCASE IN (" + placeholders(users.size()) + ")";
    for (const std::string& user : users) bindings.add(user);
  } else if (criteria.userFlag == 3 && !users.empty()) {
    where += " AND c.login COLLATE NOCASE NOT IN (" + placeholders(users.size()) + ")";
    for (const std::string& user : users) bindings.add(user);
  }

  if (criteria.urlFlag == 1 || criteria.urlFlag == 2) {
    std::vector<std::string> included;
    std::vector<std::string> excluded;
    for (const WebsiteTerm& term : parseWebsiteTerms(capped(criteria.websites))) {
      // In the exclude mode every term excludes; in the only-those mode a "-" term still does.
      (criteria.urlFlag == 1 || term.excluded ? excluded : included).push_back(containsPattern(term.text));
    }
    if (!included.empty()) {
      where += " AND (0";
      for (std::string& pattern : included) {
        where += " OR p.url LIKE ? ESCAPE '\\'";
        bindings.add(std::move(pattern));
      }
      where += ")";
    }
    for (std::string& pattern : excluded) {
      where += " AND p.url NOT LIKE ? ESCAPE '\\'";
      bindings.add(std::move(pattern));
    }
  }

  if (const auto since = timeRangeStart(criteria.timeRange, now())) {
    where += " AND p.created_at >= ?";
    bindings.add(*since);
  }
  if (const auto from = parsePrice(criteria.priceFrom)) {
    where += " AND p.price_value >= ?";
    bindings.add(*from);
  }
  if (const auto to = parsePrice(criteria.priceTo)) {
    where += " AND p.price_value <= ?";
    bindings.add(*to);
  }
  if (!criteria.category.empty()) {
    where += " AND p.category = ? COLLATE NOCASE";
    bindings.add(criteria.category);
  }

  const std::string order = " ORDER BY " + orderByClause(criteria.orderBy);
  const int rows = std::clamp(criteria.rows, 0, kMaxRows);
  const int offset = std::max(criteria.offSet, 0);
  const int wanted = criteria.withWords ? std::max(rows, kWordSample) : rows;

  SearchPage page;
  ReadTransaction snapshot(db_);
  // The conditions and their values decide the total; the order and the page do not.
  const std::string totalKey = where + '\n' + bindings.key();
  const std::int64_t generation = searchGeneration();
  const std::optional<int> knownTotal = options_.cache->totals.find(totalKey, generation);
  std::vector<std::int64_t> ids;
  std::vector<std::string> sampleNames;
  bool pageRead = false;
  if (where.size() == keywordConditionsEnd) {
    pageRead = searchByKeywordsOnly(keywords, order, offset, wanted, generation, knownTotal, page.total, ids,
                                    sampleNames);
  } else if (knownTotal) {
    page.total = *knownTotal;
  } else {
    Statement count(db_.handle(), "SELECT count(*)" + where, false);
    bindings.bindAll(count);
    page.total = count.step() ? count.intAt(0) : 0;
  }
  if (!knownTotal) options_.cache->totals.keep(totalKey, generation, page.total);
  if (!pageRead && wanted > 0 && offset < page.total) {
    // The query's own plan: the ORDER BY's index where the conditions allow, else a sort that
    // keeps one page.
    Statement select(db_.handle(), "SELECT p.id, p.name" + where + order + " LIMIT ? OFFSET ?", false);
    const int next = bindings.bindAll(select);
    select.bind(next, wanted).bind(next + 1, offset);
    while (select.step()) {
      ids.push_back(select.int64At(0));
      sampleNames.push_back(select.utf8At(1));
    }
  }
  if (static_cast<int>(ids.size()) > rows) ids.resize(static_cast<std::size_t>(rows));
  auto byId = db_.prepare("SELECT " + kProductColumns +
                          " FROM products p JOIN customers c ON c.id = p.owner_id WHERE p.id = ?1");
  for (std::int64_t id : ids) {
    byId->reset();
    byId->bind(1, id);
    if (byId->step()) page.products.push_back(readProduct(*byId));
  }
  for (Product& product : page.products) loadTags(product);
  if (criteria.withWords) page.words = countWords(sampleNames, kMaxWords);
  return page;
}

std::int64_t ServiceStore::searchGeneration() {
  auto query = db_.prepare("SELECT n FROM search_generation");
  return query->step() ? query->int64At(0) : 0;
}

bool ServiceStore::searchByKeywordsOnly(const KeywordQuery& keywords, const std::string& order, int offset,
                                        int wanted, std::int64_t generation, std::optional<int> knownTotal,
                                        int& total, std::vector<std::int64_t>& ids,
                                        std::vector<std::string>& names) {
  // Every product has its owner (a foreign key that cascades), so the join with the customers
  // drops none: the counts of the full-text index and of the products are the totals.
  auto countAll = [&] {
    auto query = db_.prepare("SELECT n FROM product_count");
    return query->step() ? query->intAt(0) : 0;
  };
  if (keywords.match.empty() && keywords.exclude.empty()) {
    total = knownTotal ? *knownTotal : countAll();
    return false;  // no condition: the plain query walks the ORDER BY's index
  }

  const std::string setKey = keywords.match + '\n' + keywords.exclude;
  std::shared_ptr<const MatchSet> matches =
      options_.cache->matches.find(setKey, generation).value_or(nullptr);
  if (!matches && (!knownTotal || (wanted > 0 && offset < *knownTotal))) {
    matches = readMatchSet(keywords, countAll());
    if (matches) options_.cache->matches.keep(setKey, generation, matches);
  }
  if (!matches) {
    if (knownTotal) {
      total = *knownTotal;
    } else {
      // Excluded words alone: the products their expression does not hit.
      auto query = db_.prepare("SELECT count(*) FROM products_fts WHERE products_fts MATCH ?1");
      query->bind(1, matchExpression(keywords));
      const int hits = query->step() ? query->intAt(0) : 0;
      total = keywords.match.empty() ? countAll() - hits : hits;
    }
    return wanted <= 0 || offset >= total;  // else the plain query reads the page
  }
  total = knownTotal ? *knownTotal : matches->count();
  if (wanted <= 0 || offset >= total) return true;

  // Walking the products in the asked order and looking each one up in the set visits about
  // (offset + wanted) * all / total of them; sorting the matches costs about total. The
  // cheaper of the two serves the page. The walk reads the order's index alone (the customers
  // only to sort by their logins, for the same reason as above) and a product's name only for
  // a match.
  const double walk = (static_cast<double>(offset) + wanted) * countAll() / std::max(total, 1);
  if (walk >= total) return false;
  const bool byCustomer = order.find(" c.") != std::string::npos;
  auto select = db_.prepare(std::string("SELECT p.id FROM products p") +
                            (byCustomer ? " JOIN customers c ON c.id = p.owner_id" : "") + order);
  int skipped = 0;
  while (static_cast<int>(ids.size()) < wanted && select->step()) {
    const std::int64_t id = select->int64At(0);
    if (!matches->contains(id) || skipped++ < offset) continue;
    ids.push_back(id);
  }
  auto name = db_.prepare("SELECT name FROM products WHERE id = ?1");
  for (std::int64_t id : ids) {
    name->reset();
    name->bind(1, id);
    names.push_back(name->step() ? name->utf8At(0) : std::string());
  }
  return true;
}

std::string ServiceStore::matchExpression(const KeywordQuery& keywords) {
  if (keywords.match.empty()) return keywords.exclude;
  if (keywords.exclude.empty()) return keywords.match;
  return "(" + keywords.match + ") NOT (" + keywords.exclude + ")";
}

std::shared_ptr<const MatchSet> ServiceStore::readMatchSet(const KeywordQuery& keywords, int products) {
  std::int64_t lastId = 0;
  {
    auto last = db_.prepare("SELECT max(id) FROM products");
    if (last->step()) lastId = std::max<std::int64_t>(last->int64At(0), 0);
  }
  // One bit per id up to the highest. The service numbers products densely; ids set far apart
  // by hand would make the set larger than the products it stands for.
  if (lastId > 16 * static_cast<std::int64_t>(products) + 65536) return nullptr;
  std::vector<bool> hits(static_cast<std::size_t>(lastId) + 1);
  int count = 0;
  auto query = db_.prepare("SELECT rowid FROM products_fts WHERE products_fts MATCH ?1");
  query->bind(1, matchExpression(keywords));
  while (query->step()) {
    const std::int64_t id = query->int64At(0);
    if (id < 0 || static_cast<std::size_t>(id) >= hits.size()) continue;  // no such product
    hits[static_cast<std::size_t>(id)] = true;
    ++count;
  }
  // Excluded words alone: the set of the products they hit, read the other way round.
  return std::make_shared<const MatchSet>(std::move(hits), count, keywords.match.empty(), products);
}

std::vector<Product> ServiceStore::productsByName(const std::string& name, int limit) {
  std::vector<Product> products;
  auto query = db_.prepare("SELECT " + kProductColumns +
                           " FROM products p JOIN customers c ON c.id = p.owner_id "
                           "WHERE p.name = ?1 COLLATE NOCASE ORDER BY p.created_at DESC, p.id "
                           "DESC LIMIT ?2");
  query->bind(1, name).bind(2, std::clamp(limit, 0, kMaxRows));
  while (query->step()) products.push_back(readProduct(*query));
  for (Product& product : products) loadTags(product);
  return products;
}

// ---- templates ----

void ServiceStore::addTemplate(std::int64_t ownerId, const std::string& url, const std::string& tmpl) {
  // The same template for the same address is kept once.
  auto insert = db_.prepare(
      "INSERT OR IGNORE INTO url_templates (url, host, owner_id, template, created_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5)");
  insert->bind(1, url).bind(2, hostOfAddress(url)).bind(3, ownerId);
  insert->bindBlob(4, tmpl).bind(5, now());
  insert->run();
}

std::vector<UrlTemplate> ServiceStore::templatesFor(const std::string& url, int limit) {
  std::vector<UrlTemplate> templates;
  if (url.empty()) return templates;
  auto query = db_.prepare(
      "SELECT url, template FROM url_templates WHERE host = ?1 COLLATE NOCASE "
      "ORDER BY url = ?2 DESC, created_at DESC, id DESC LIMIT ?3");
  query->bind(1, hostOfAddress(url)).bind(2, url).bind(3, std::clamp(limit, 0, kMaxRows));
  while (query->step()) templates.push_back({query->utf8At(0), query->textAt(1)});
  return templates;
}

// ---- groups ----

void ServiceStore::replaceMembers(std::int64_t groupId, const std::vector<std::string>& members) {
  {
    auto clear = db_.prepare("DELETE FROM group_members WHERE group_id = ?1");
    clear->bind(1, groupId);
    clear->run();
  }
  auto insert = db_.prepare("INSERT INTO group_members (group_id, position, member) VALUES (?1, ?2, ?3)");
  int position = 0;
  for (const std::string& member : capped(members)) {
    insert->reset();
    insert->bind(1, groupId).bind(2, ++position).bind(3, member);
    insert->run();
  }
}

std::variant<std::int64_t, Refusal> ServiceStore::addGroup(std::int64_t ownerId, const std::string& name,
                                                           const std::vector<std::string>& members) {
  if (name.empty()) return Refusal{"Group name is required"};
  if (name.size() > kMaxGroupName) return Refusal{"Group name is too long"};
  WriteTransaction transaction(db_);
  {
    auto taken = db_.prepare("SELECT 1 FROM user_groups WHERE owner_id = ?1 AND name = ?2");
    taken->bind(1, ownerId).bind(2, name);
    if (taken->step()) return Refusal{"The group already exist!"};
  }
  std::int64_t id = 0;
  {
    auto insert = db_.prepare("INSERT INTO user_groups (owner_id, name) VALUES (?1, ?2)");
    insert->bind(1, ownerId).bind(2, name);
    insert->run();
    id = db_.lastInsertId();
  }
  replaceMembers(id, members);
  transaction.commit();
  return id;
}

std::variant<bool, Refusal> ServiceStore::updateGroup(std::int64_t ownerId, std::int64_t groupId,
                                                      const std::string& name,
                                                      const std::vector<std::string>& members) {
  if (name.size() > kMaxGroupName) return Refusal{"Group name is too long"};
  WriteTransaction transaction(db_);
  {
    auto owned = db_.prepare("SELECT name FROM user_groups WHERE id = ?1 AND owner_id = ?2");
    owned->bind(1, groupId).bind(2, ownerId);
    if (!owned->step()) return false;
  }
  if (!name.empty()) {
    auto taken = db_.prepare("SELECT 1 FROM user_groups WHERE owner_id = ?1 AND name = ?2 AND id <> ?3");
    taken->bind(1, ownerId).bind(2, name).bind(3, groupId);
    if (taken->step()) return Refusal{"The group already exist!"};
    auto rename = db_.prepare("UPDATE user_groups SET name = ?1 WHERE id = ?2");
    rename->bind(1, name).bind(2, groupId);
    rename->run();
  }
  replaceMembers(groupId, members);
  transaction.commit();
  return true;
}

int ServiceStore::deleteGroups(std::int64_t ownerId, const std::vector<std::int64_t>& ids) {
  return deleteOwnedRows("DELETE FROM user_groups WHERE id = ?1 AND owner_id = ?2", ownerId, ids);
}

std::vector<Group> ServiceStore::groups(std::int64_t ownerId) {
  std::vector<Group> result;
  ReadTransaction snapshot(db_);
  {
    auto query = db_.prepare("SELECT id, name FROM user_groups WHERE owner_id = ?1 ORDER BY name");
    query->bind(1, ownerId);
    while (query->step()) result.push_back({query->int64At(0), query->utf8At(1), {}});
  }
  auto members = db_.prepare("SELECT member FROM group_members WHERE group_id = ?1 ORDER BY position");
  for (Group& group : result) {
    members->reset();
    members->bind(1, group.id);
    while (members->step()) group.members.push_back(members->utf8At(0));
  }
  return result;
}

}  // namespace vdrasvc
