#pragma once

#include <filesystem>
#include <string>

namespace bench_support {

// Creates and migrates `database` and fills it with one customer, "bench", and `count`
// products of that customer made from a small vocabulary of twelve words ("red lamp 17",
// "a kettle item", a price, a shop address), all in one transaction, with a fixed random seed
// so every run searches the same data. Returns the id of a session of "bench" that the service
// accepts. Call it before the service opens the file.
std::string seedProducts(const std::filesystem::path& database, int count);

}  // namespace bench_support
