#pragma once

#include <span>

#include "SqliteDb.h"

namespace vdrasvc {

// One step of the database's schema: the version it produces and the SQL that gets there
// from the version before.
struct Migration {
  int version;
  const char* sql;
};

// The service's migrations in order, built from the files in service/schema/.
std::span<const Migration> serviceMigrations();

// Brings the database up to the last migration's version (PRAGMA user_version), each step in
// its own write transaction. Returns the version reached. Throws DbError when a step fails
// (that step is rolled back) or when the database is newer than the migrations know.
int migrate(SqliteDb& db, std::span<const Migration> migrations = serviceMigrations());

}  // namespace vdrasvc
