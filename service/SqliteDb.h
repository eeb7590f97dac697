#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vdrasvc {

// Raised for every SQLite failure that the service cannot answer in band (a broken or locked
// database, a constraint the caller did not expect). The text holds SQLite's own message, never
// a request field.
class DbError : public std::runtime_error {
 public:
  DbError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

class SqliteDb;
class Statement;

// Use of one cached statement for one execution (see SqliteDb::prepare).
class StatementRef {
 public:
  explicit StatementRef(Statement& statement) : statement_(&statement) {}
  ~StatementRef();
  StatementRef(const StatementRef&) = delete;
  StatementRef& operator=(const StatementRef&) = delete;
  Statement* operator->() const { return statement_; }
  Statement& operator*() const { return *statement_; }

 private:
  Statement* statement_;
};

// One prepared statement with positional parameters (1-based, as SQLite counts them). Values
// reach SQLite only through the bind calls: no text of a request ever becomes SQL. A statement
// belongs to one connection and one thread; reset() makes it ready for the next execution.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql, bool persistent);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, double value);
  Statement& bind(int index, std::string_view text);  // bound as TEXT, copied by SQLite
  Statement& bindBlob(int index, std::string_view bytes);
  Statement& bindNull(int index);

  // Runs one step. True while a row is ready, false when the statement is done. Throws DbError.
  bool step();
  // Steps to the end; for statements that return no rows.
  void run();
  void reset();

  std::int64_t int64At(int column) const;
  int intAt(int column) const { return static_cast<int>(int64At(column)); }
  std::string textAt(int column) const;  // TEXT or BLOB bytes, zero bytes included
  // The same bytes without a copy, valid until the next step() or reset().
  std::string_view viewAt(int column) const;
  // A TEXT column for an answer: well-formed UTF-8, whatever an older program stored (bad
  // bytes become U+FFFD).
  std::string utf8At(int column) const;
  bool isNull(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// One SQLite connection, opened in WAL mode with foreign keys on and a busy time-out, so that
// several connections of one process (one per worker thread) share the file. It caches its
// prepared statements by SQL text. Not thread-safe: one thread uses one connection.
class SqliteDb {
 public:
  explicit SqliteDb(const std::filesystem::path& file);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // The cached statement for `sql`, ready to bind. The SQL must be a constant of the program.
  // The returned handle resets the statement when it goes out of scope, so no half-read query
  // keeps a snapshot of the database open between requests.
  StatementRef prepare(const std::string& sql);
  // Runs one or more statements without parameters (schema, pragmas, transaction control).
  void exec(const char* sql);

  // Process-wide settings for a program with many connections on many threads (no global
  // allocation statistics, whose mutex every allocation would take). Call before the first
  // connection opens; later calls do nothing.
  static void configureProcess();

  std::int64_t lastInsertId() const;
  int changes() const;
  sqlite3* handle() { return db_; }

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

// A write transaction (BEGIN IMMEDIATE, so a writer waits for the lock up front instead of
// failing on upgrade). Rolled back unless commit() was called.
class WriteTransaction {
 public:
  explicit WriteTransaction(SqliteDb& db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void commit();

 private:
  SqliteDb& db_;
  bool done_ = false;
};

// A read transaction: every query inside it sees one snapshot of the database.
class ReadTransaction {
 public:
  explicit ReadTransaction(SqliteDb& db);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  SqliteDb& db_;
};

}  // namespace vdrasvc
