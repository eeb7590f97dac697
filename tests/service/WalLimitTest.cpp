// The write-ahead log held to a size while several connections write at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "SqliteDb.h"
#include "TempFolder.h"
#include "detail/WalLimit.h"

namespace {

TEST(WalLimit, LogHoldsAtMostTheLimitAndOneTransactionPerWriter) {
  testing_support::TempFolder folder("vindara-wal-limit");
  const std::filesystem::path file = folder / "wal.db";
  {
    vdrasvc::SqliteDb db(file);
    db.exec("CREATE TABLE t(b BLOB)");
  }
  constexpr std::uint64_t kLimit = 1 << 20;
  constexpr int kWriters = 4;
  const std::string blob(64 * 1024, 'b');
  vdrasvc::WalLimit limit(kLimit);
  // Without the limit, 4 writers of 100 such rows leave about 26 MB in the log.
  std::atomic<std::uintmax_t> largest{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&] {
      vdrasvc::SqliteDb db(file);
      db.exec("PRAGMA wal_autocheckpoint=0");
      limit.watch(db.handle());
      for (int i = 0; i < 100; ++i) {
        db.prepare("INSERT INTO t VALUES (?)")->bindBlob(1, blob).run();
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(file.string() + "-wal", missing);
        std::uintmax_t seen = largest;
        while (!missing && size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  // One row is 17 pages of 4 KiB in the log, each with its frame header: under twice the blob.
  EXPECT_LE(largest, kLimit + kWriters * 2 * blob.size()) << "largest log in bytes";
  EXPECT_GT(largest, 0u);
}

}  // namespace
