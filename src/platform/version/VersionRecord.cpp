#include "platform/version/VersionRecord.h"

#include "platform/version/detail/ElfSection.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// Limits that keep a hostile file from making the reader allocate much.
constexpr std::uint64_t kMaxSections = 1u << 16;
constexpr std::uint64_t kMaxNamesSize = 1u << 20;
constexpr std::uint64_t kMaxNoteSectionSize = 1u << 12;

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) size_ = info.st_size;
  }
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  std::uint64_t size() const { return size_; }

  // Exactly `length` bytes at `offset`, or false when they lie (partly) outside the file.
  bool read(std::uint64_t offset, void* out, std::uint64_t length) const {
    if (offset > size_ || length > size_ - offset) return false;
    auto* bytes = static_cast<char*>(out);
    while (length > 0) {
      const ssize_t got = ::pread(fd_, bytes, length, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      bytes += got;
      offset += static_cast<std::uint64_t>(got);
      length -= static_cast<std::uint64_t>(got);
    }
    return true;
  }

  bool readBytes(std::uint64_t offset, std::uint64_t length, std::string& out) const {
    out.resize(length);
    return read(offset, out.data(), length);
  }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

std::uint32_t align4(std::uint32_t n) { return (n + 3u) & ~3u; }

// The texts after the version: NUL-ended name and value pairs.
bool readTexts(std::string_view bytes, VersionInfo& info) {
  while (!bytes.empty()) {
    std::string_view pair[2];
    for (auto& text : pair) {
      const auto end = bytes.find('\0');
      if (end == std::string_view::npos) return false;
      text = bytes.substr(0, end);
      bytes.remove_prefix(end + 1);
    }
    info.texts.emplace_back(pair[0], pair[1]);
  }
  return true;
}

// Walks the notes of one section for ours.
std::optional<VersionInfo> findNote(const std::string& notes) {
  std::size_t at = 0;
  while (notes.size() - at >= 12) {
    std::uint32_t header[3];
    std::memcpy(header, notes.data() + at, sizeof header);
    const std::uint32_t nameSize = header[0], descSize = header[1], type = header[2];
    at += 12;
    if (align4(nameSize) < nameSize || align4(descSize) < descSize) return std::nullopt;
    if (notes.size() - at < align4(nameSize)) return std::nullopt;
    const std::string_view name(notes.data() + at, nameSize);
    at += align4(nameSize);
    if (notes.size() - at < align4(descSize)) return std::nullopt;
    if (type == kVersionNoteType && descSize >= 8 &&
        name == std::string_view(kVersionNoteName, sizeof kVersionNoteName)) {
      std::uint16_t parts[4];
      std::memcpy(parts, notes.data() + at, sizeof parts);
      VersionInfo info;
      info.version = FileVersion{static_cast<std::uint32_t>(parts[0]) << 16 | parts[1],
                                 static_cast<std::uint32_t>(parts[2]) << 16 | parts[3]};
      if (!readTexts(std::string_view(notes.data() + at + 8, descSize - 8), info)) return std::nullopt;
      return info;
    }
    at += align4(descSize);
  }
  return std::nullopt;
}

template <typename Ehdr, typename Shdr>
std::optional<std::string> readSection(const ReadOnlyFile& file, std::string_view wanted,
                                       std::uint64_t maxSize) {
  Ehdr header{};
  if (!file.read(0, &header, sizeof header)) return std::nullopt;
  if (header.e_shoff == 0 || header.e_shentsize < sizeof(Shdr)) return std::nullopt;

  auto sectionHeader = [&](std::uint64_t index, Shdr& out) {
    return file.read(header.e_shoff + index * header.e_shentsize, &out, sizeof out);
  };
  // Files with very many sections keep the count and the names' index in section 0.
  std::uint64_t count = header.e_shnum;
  std::uint64_t namesIndex = header.e_shstrndx;
  if (count == 0 || namesIndex == SHN_XINDEX) {
    Shdr first{};
    if (!sectionHeader(0, first)) return std::nullopt;
    if (count == 0) count = first.sh_size;
    if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
  }
  if (count > kMaxSections || namesIndex >= count) return std::nullopt;

  Shdr namesHeader{};
  std::string names;
  if (!sectionHeader(namesIndex, namesHeader) || namesHeader.sh_size > kMaxNamesSize ||
      !file.readBytes(namesHeader.sh_offset, namesHeader.sh_size, names)) {
    return std::nullopt;
  }
  for (std::uint64_t i = 1; i < count; ++i) {
    Shdr section{};
    if (!sectionHeader(i, section)) return std::nullopt;
    if (section.sh_type == SHT_NOBITS || section.sh_name >= names.size()) continue;
    const char* name = names.data() + section.sh_name;
    if (std::string_view(name, ::strnlen(name, names.size() - section.sh_name)) != wanted) continue;
    std::string bytes;
    if (section.sh_size > maxSize || !file.readBytes(section.sh_offset, section.sh_size, bytes)) {
      return std::nullopt;
    }
    return bytes;
  }
  return std::nullopt;
}

}  // namespace

std::string VersionInfo::text(std::string_view name) const {
  for (const auto& [key, value] : texts) {
    if (key == name) return value;
  }
  return {};
}

std::optional<std::string> readElfSection(const std::filesystem::path& file, std::string_view name,
                                          std::uint64_t maxSize) {
  static_assert(std::endian::native == std::endian::little, "the reader assumes a little-endian host");
  const ReadOnlyFile binary(file);
  unsigned char ident[EI_NIDENT];
  if (!binary.read(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0 ||
      ident[EI_DATA] != ELFDATA2LSB) {
    return std::nullopt;
  }
  if (ident[EI_CLASS] == ELFCLASS64) return readSection<Elf64_Ehdr, Elf64_Shdr>(binary, name, maxSize);
  if (ident[EI_CLASS] == ELFCLASS32) return readSection<Elf32_Ehdr, Elf32_Shdr>(binary, name, maxSize);
  return std::nullopt;
}

std::optional<VersionInfo> readVersionInfo(const std::filesystem::path& file) {
  const auto notes = readElfSection(file, kVersionNoteSection, kMaxNoteSectionSize);
  if (!notes) return std::nullopt;
  return findNote(*notes);
}

std::optional<FileVersion> readVersionRecord(const std::filesystem::path& executable) {
  const auto info = readVersionInfo(executable);
  if (!info) return std::nullopt;
  return info->version;
}

}  // namespace platform
