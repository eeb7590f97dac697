#include "platform/registry/detail/RegistryKey.h"

#include <algorithm>

namespace platform::registry {
namespace {

unsigned char folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

// The first name of `path` and the rest after its "\".
std::pair<std::string_view, std::string_view> splitFirst(std::string_view path) {
  const auto at = path.find('\\');
  if (at == std::string_view::npos) return {path, {}};
  return {path.substr(0, at), path.substr(at + 1)};
}

}  // namespace

bool CaseLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return folded(x) < folded(y); });
}

bool RegistryKey::validName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '\\' || u < 0x20 || u == 0x7F;
  });
}

RegistryKey* RegistryKey::child(std::string_view name) const {
  const auto it = subkeys_.find(name);
  return it == subkeys_.end() ? nullptr : it->second.get();
}

RegistryKey* RegistryKey::find(std::string_view path) {
  RegistryKey* key = this;
  while (key && !path.empty()) {
    const auto [first, rest] = splitFirst(path);
    key = key->child(first);
    path = rest;
  }
  return key;
}

const RegistryKey* RegistryKey::find(std::string_view path) const {
  return const_cast<RegistryKey*>(this)->find(path);
}

RegistryKey* RegistryKey::create(std::string_view path) {
  RegistryKey* key = this;
  while (!path.empty()) {
    const auto [first, rest] = splitFirst(path);
    if (!validName(first)) return nullptr;
    RegistryKey* next = key->child(first);
    if (!next) {
      auto made = std::make_unique<RegistryKey>(std::string(first));
      next = made.get();
      key->subkeys_.emplace(std::string(first), std::move(made));
    }
    key = next;
    path = rest;
  }
  return key;
}

bool RegistryKey::remove(std::string_view path) {
  const auto at = path.rfind('\\');
  RegistryKey* parent = at == std::string_view::npos ? this : find(path.substr(0, at));
  const std::string_view last = at == std::string_view::npos ? path : path.substr(at + 1);
  if (!parent || last.empty()) return false;
  const auto it = parent->subkeys_.find(last);
  if (it == parent->subkeys_.end()) return false;
  parent->subkeys_.erase(it);
  return true;
}

const RegistryValue* RegistryKey::value(std::string_view name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

void RegistryKey::setValue(std::string_view name, RegistryValue value) {
  const auto it = values_.find(name);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(name), std::move(value));
  }
}

bool RegistryKey::removeValue(std::string_view name) {
  const auto it = values_.find(name);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

}  // namespace platform::registry
