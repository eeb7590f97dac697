#include "ServiceSeed.h"

#include <random>

#include "Migrations.h"
#include "ServiceStore.h"
#include "SqliteDb.h"

namespace bench_support {

std::string seedProducts(const std::filesystem::path& database, int count) {
  {
    vdrasvc::SqliteDb db(database);
    vdrasvc::migrate(db);
  }
  vdrasvc::ServiceStore store(database);
  store.registerCustomer("bench", "H", {});
  const auto customer = store.verifyLogin("bench", "H");
  const std::string session = store.openSession(customer->id);

  static const char* const kWords[] = {"red",   "blue",  "green", "kettle", "lamp",  "shoe",
                                       "dress", "phone", "table", "chair",  "cable", "case"};
  std::mt19937 random(42);
  vdrasvc::SqliteDb db(database);
  // The store adds one product per transaction; a plain insert in one transaction keeps the
  // set-up short. The schema's triggers fill the search index.
  auto insert = db.prepare(
      "INSERT INTO products (owner_id, name, description, url, price, price_value, "
      "data_tpl, image, review, other_data, category, image_url, created_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, x'', x'', '', '', '', '', ?7)");
  db.exec("BEGIN");
  for (int i = 0; i < count; ++i) {
    const std::string name =
        std::string(kWords[random() % 12]) + " " + kWords[random() % 12] + " " + std::to_string(i);
    const std::string description = std::string("a ") + kWords[random() % 12] + " item";
    const int cents = static_cast<int>(random() % 1000);
    const std::string price = std::to_string(cents) + ".99";
    const std::string url = "http://shop" + std::to_string(i % 50) + ".example/item/" + std::to_string(i);
    insert->reset();
    insert->bind(1, customer->id).bind(2, name).bind(3, description).bind(4, url);
    insert->bind(5, price).bind(6, cents + 0.99).bind(7, 1700000000 + i);
    insert->run();
  }
  db.exec("COMMIT");
  return session;
}

}  // namespace bench_support
