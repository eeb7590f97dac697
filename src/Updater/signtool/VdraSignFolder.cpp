#include "Updater/signtool/VdraSignFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "Updater/VdraUpdateList.h"
#include "Updater/VdraUpdatePlaces.h"
#include "platform/core/FileIo.h"
#include "platform/crypto/Ed25519.h"
#include "platform/crypto/Sha256.h"

namespace Vdra {

namespace fs = std::filesystem;

namespace {

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// One line of the list as the updater's settings reader sees it.
struct Line {
  std::string text;     // without its line end
  std::string section;  // of a header line: the section it opens
  std::string key;      // of a key line
  std::string value;
  bool header = false;
};

std::vector<Line> parse(const std::string& content) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    Line line;
    line.text = content.substr(start, end - start);
    start = end + 1;
    while (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    if (!line.text.empty() && line.text[0] == '[') {
      const auto close = line.text.find(']');
      line.header = true;
      line.section = trim(line.text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (const auto equals = line.text.find('=');
               equals != std::string::npos && line.text[0] != '#' && line.text[0] != ';') {
      line.key = trim(line.text.substr(0, equals));
      line.value = trim(line.text.substr(equals + 1));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The index of a key "<prefix><digits>", or empty.
std::optional<int> indexOf(const std::string& key, std::string_view prefix) {
  if (!key.starts_with(prefix)) return std::nullopt;
  const auto number = parseDecimal(std::string_view(key).substr(prefix.size()));
  if (!number || *number == 0 || *number > 1000000) return std::nullopt;
  return static_cast<int>(*number);
}

bool isEntryKey(const std::string& key) {
  return key == kSerialKey || indexOf(key, "sha256_") || indexOf(key, "size_");
}

}  // namespace

std::optional<SignedList> signUpdateFolder(const fs::path& folder, std::string_view privateKey,
                                           std::optional<std::uint64_t> serial, std::string& error) {
  if (!platform::ed25519PublicKeyOf(privateKey)) {
    error = "the key is not a signing key";
    return std::nullopt;
  }
  const fs::path listFile = folder / kUpdateListName;
  std::ifstream in(listFile, std::ios::binary);
  if (!in) {
    error = "cannot read " + listFile.string();
    return std::nullopt;
  }
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string lineEnd = content.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  const std::vector<Line> lines = parse(content);

  std::uint64_t previous = 0;
  bool hasFiles = false;
  std::string section;
  for (const Line& line : lines) {
    if (line.header) section = line.section;
    hasFiles = hasFiles || (line.header && line.section == "files");
    if (section == "files" && line.key == kSerialKey) previous = parseDecimal(line.value).value_or(0);
  }
  if (!hasFiles) {
    error = listFile.string() + " has no [files] section";
    return std::nullopt;
  }
  SignedList result;
  if (serial) {
    result.serial = *serial;
  } else {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    result.serial = std::max<std::uint64_t>(static_cast<std::uint64_t>(now.count()), previous + 1);
  }

  std::string out;
  section.clear();
  for (const Line& line : lines) {
    if (line.header) section = line.section;
    const bool listSection = section == "files" || section == "files1";
    if (listSection && isEntryKey(line.key)) continue;
    out += line.text + lineEnd;
    if (line.header && section == "files")
      out += std::string(kSerialKey) + "=" + std::to_string(result.serial) + lineEnd;
    const auto index = listSection ? indexOf(line.key, "file") : std::nullopt;
    if (!index) continue;
    if (!isSafeFileName(line.value)) {
      error = "the list names the file \"" + line.value + "\", which the update server cannot serve";
      return std::nullopt;
    }
    const fs::path file = folder / line.value;
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(file, sizeError);
    const auto digest = sizeError ? std::nullopt : platform::sha256File(file, size);
    if (!digest) {
      error = "cannot read " + file.string();
      return std::nullopt;
    }
    out += digestKey(*index) + "=" + platform::toHex(*digest) + lineEnd;
    out += sizeKey(*index) + "=" + std::to_string(size) + lineEnd;
    ++result.files;
  }

  const auto signature = platform::ed25519Sign(out, privateKey);
  if (!signature) {
    error = "cannot sign the list";
    return std::nullopt;
  }
  // Each file is replaced whole; should the second write fail, list and signature no longer fit
  // and the updater refuses the list until it is signed again.
  const fs::path signatureFile = folder / (std::string(kUpdateListName) + ".sig");
  if (!platform::replaceFile(listFile, out) || !platform::replaceFile(signatureFile, *signature, 0644)) {
    error = "cannot write the list or its signature in " + folder.string();
    return std::nullopt;
  }
  return result;
}

}  // namespace Vdra
