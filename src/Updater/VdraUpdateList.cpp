#include "Updater/VdraUpdateList.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "Util/ConfigFile.h"
#include "platform/core/FileIo.h"
#include "platform/core/Trace.h"
#include "platform/crypto/Ed25519.h"
#include "platform/crypto/Sha256.h"

namespace Vdra {

namespace fs = std::filesystem;

std::string digestKey(int index) { return "sha256_" + std::to_string(index); }
std::string sizeKey(int index) { return "size_" + std::to_string(index); }

std::optional<std::uint64_t> parseDecimal(std::string_view text) {
  // 19 digits always fit into 64 bits.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

namespace {

std::optional<std::string> value(util::ConfigFile& list, const std::string& section, const std::string& key) {
  try {
    return list.get(section, key).toString();
  } catch (const char*) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<ListedFile> listedFile(util::ConfigFile& list, const std::string& section, int index) {
  const auto digestText = value(list, section, digestKey(index));
  const auto sizeText = value(list, section, sizeKey(index));
  if (!digestText || !sizeText) return std::nullopt;
  auto digest = platform::fromHex(*digestText);
  const auto size = parseDecimal(*sizeText);
  if (!digest || digest->size() != 32 || !size) return std::nullopt;
  return ListedFile{std::move(*digest), *size};
}

std::optional<std::uint64_t> listSerial(util::ConfigFile& list) {
  const auto text = value(list, "files", kSerialKey);
  return text ? parseDecimal(*text) : std::nullopt;
}

bool everyFileHasAnEntry(util::ConfigFile& list) {
  for (const char* section : {"files", "files1"}) {
    const auto number = value(list, section, "number");
    if (!number) continue;
    const int count = util::configNumber(*number);
    for (int i = 1; i <= count; ++i) {
      if (!value(list, section, "file" + std::to_string(i))) continue;
      if (!listedFile(list, section, i)) {
        platform::tracef("updater: the update list gives no valid %s and %s in [%s]\n", digestKey(i).c_str(),
                         sizeKey(i).c_str(), section);
        return false;
      }
    }
  }
  return true;
}

bool matchesEntry(const fs::path& file, const ListedFile& entry) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error || size != entry.size) return false;
  const auto digest = platform::sha256File(file, entry.size);
  return digest && *digest == entry.sha256;
}

std::uint64_t lastAppliedSerial(const fs::path& root) {
  std::ifstream in(root / kSerialRecordName, std::ios::binary);
  if (!in) return 0;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const auto serial = parseDecimal(text);
  if (!serial) platform::tracef("updater: %s is unreadable, taken as 0\n", kSerialRecordName);
  return serial.value_or(0);
}

bool recordAppliedSerial(const fs::path& root, std::uint64_t serial) {
  return platform::replaceFile(root / kSerialRecordName, std::to_string(serial) + "\n");
}

}  // namespace Vdra
