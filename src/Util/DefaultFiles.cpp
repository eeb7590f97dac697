#include "Util/DefaultFiles.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/core/Trace.h"

namespace util {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultFiles[] = {"detector_keywords.ini"};

bool layOne(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;  // not shipped (a build tree): nothing to lay
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  platform::UniqueFd out = platform::createFile(to, 0644);
  if (!out) {
    if (errno != EEXIST) platform::tracef("cannot create %s\n", to.c_str());
    return false;
  }
  if (!platform::writeAll(out.get(), content) || !out.close()) {
    platform::tracef("cannot write %s\n", to.c_str());
    std::error_code error;
    fs::remove(to, error);
    return false;
  }
  return true;
}

}  // namespace

int layDefaultFiles(const fs::path& shipped, const fs::path& root) {
  std::error_code error;
  fs::create_directories(root, error);
  int laid = 0;
  for (const char* name : kDefaultFiles) {
    if (layOne(shipped / name, root / name)) ++laid;
  }
  return laid;
}

int layDefaultFiles() { return layDefaultFiles(platform::shippedDataFolder(), platform::installRoot()); }

}  // namespace util
