#include "Migrations.h"

#include <string>

#include "SchemaSql.h"

namespace vdrasvc {
namespace {

int userVersion(SqliteDb& db) {
  auto query = db.prepare("PRAGMA user_version");
  return query->step() ? query->intAt(0) : 0;
}

}  // namespace

std::span<const Migration> serviceMigrations() {
  static const Migration kMigrations[] = {
      {1, kSchema0001Initial},
      {2, kSchema0002Indexes},
      {3, kSchema0003Searches},
  };
  return kMigrations;
}

int migrate(SqliteDb& db, std::span<const Migration> migrations) {
  int version = userVersion(db);
  const int latest = migrations.empty() ? 0 : migrations.back().version;
  if (version > latest) {
    throw DbError(SQLITE_ERROR, "the database has schema version " + std::to_string(version) +
                                    ", newer than this program knows (" + std::to_string(latest) + ")");
  }
  for (const Migration& step : migrations) {
    if (step.version <= version) continue;
    WriteTransaction transaction(db);
    // Another process may have migrated while this one waited for the write lock.
    if (userVersion(db) >= step.version) continue;
    db.exec(step.sql);
    // PRAGMA takes no parameters; the version is a constant of the program.
    db.exec(("PRAGMA user_version = " + std::to_string(step.version)).c_str());
    transaction.commit();
    version = step.version;
  }
  return userVersion(db);
}

}  // namespace vdrasvc
