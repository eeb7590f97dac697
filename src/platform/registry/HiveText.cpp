#include "platform/registry/HiveText.h"

#include <charconv>

namespace platform::registry {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

void writeKey(std::string& out, const RegistryKey& key, const std::string& path) {
  // The hive itself is "[]", written only when it holds values.
  if (!path.empty() || !key.values().empty()) out += "[" + path + "]\n";
  for (const auto& [name, value] : key.values()) {
    if (name.empty()) {
      out += '@';
    } else {
      appendQuoted(out, name);
    }
    out += '=';
    out += static_cast<char>(value.type);
    switch (value.type) {
      case RegistryValue::Type::Text:
        appendQuoted(out, value.bytes);
        break;
      case RegistryValue::Type::Binary: {
        std::string hex;
        for (const char c : value.bytes) {
          hex += kHex[static_cast<unsigned char>(c) >> 4];
          hex += kHex[static_cast<unsigned char>(c) & 15];
        }
        appendQuoted(out, hex);
        break;
      }
      case RegistryValue::Type::Number:
        appendQuoted(out, std::to_string(value.number));
        break;
    }
    out += '\n';
  }
  for (const auto& [name, child] : key.subkeys()) {
    writeKey(out, *child, path.empty() ? child->name() : path + "\\" + child->name());
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at the start of `line` and advances past it.
std::optional<std::string> readQuoted(std::string_view& line) {
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      line.remove_prefix(i + 1);
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i >= line.size()) return std::nullopt;
    if (line[i] == '"' || line[i] == '\\') {
      text += line[i];
    } else if (line[i] == 'x' && i + 2 < line.size() && hexValue(line[i + 1]) >= 0 &&
               hexValue(line[i + 2]) >= 0) {
      text += static_cast<char>(hexValue(line[i + 1]) * 16 + hexValue(line[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<RegistryValue> readValue(char type, const std::string& text) {
  switch (type) {
    case 's':
      return RegistryValue::text(text);
    case 'b': {
      if (text.size() % 2 != 0) return std::nullopt;
      std::string bytes;
      for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]), low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
      }
      return RegistryValue::binary(std::move(bytes));
    }
    case 'd': {
      std::uint32_t number = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
      return RegistryValue::numberValue(number);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string writeHiveText(const RegistryKey& hive) {
  std::string out;
  writeKey(out, hive, {});
  return out;
}

std::optional<RegistryKey> readHiveText(std::string_view text) {
  RegistryKey hive;
  RegistryKey* current = nullptr;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 2) return std::nullopt;
      current = hive.create(line.substr(1, line.size() - 2));
      if (!current) return std::nullopt;
      continue;
    }
    if (!current) return std::nullopt;
    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else {
      auto quoted = readQuoted(line);
      if (!quoted || quoted->empty()) return std::nullopt;
      name = std::move(*quoted);
    }
    if (line.size() < 2 || line[0] != '=') return std::nullopt;
    const char type = line[1];
    line.remove_prefix(2);
    const auto valueText = readQuoted(line);
    if (!valueText || !line.empty()) return std::nullopt;
    auto value = readValue(type, *valueText);
    if (!value) return std::nullopt;
    current->setValue(name, std::move(*value));
  }
  return hive;
}

}  // namespace platform::registry
