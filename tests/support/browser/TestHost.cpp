#include "browser/TestHost.h"

#include <fstream>
#include <sstream>

namespace vindara::testing::browser {

TestHost::TestHost(const std::filesystem::path& library) : library_(library) {}

std::unique_ptr<TestBrowser> TestHost::openWindow(std::string name) {
  return std::make_unique<TestBrowser>(*this, std::move(name));
}

std::string readWholeFile(const std::filesystem::path& file, bool* ok) {
  std::ifstream in(file, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace vindara::testing::browser
