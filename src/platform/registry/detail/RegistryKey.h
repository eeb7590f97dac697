#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// One key of the key store: a name, a default value and named values, and subkeys. Names of
// keys and values are compared without regard to ASCII letter case and keep the spelling they
// were created with. Paths separate key names with "\". A plain tree value; one thread at a time.
namespace platform::registry {

struct RegistryValue {
  enum class Type : char { Text = 's', Binary = 'b', Number = 'd' };
  Type type = Type::Text;
  std::string bytes;         // Text and Binary
  std::uint32_t number = 0;  // Number

  static RegistryValue text(std::string value) { return {Type::Text, std::move(value), 0}; }
  static RegistryValue binary(std::string value) { return {Type::Binary, std::move(value), 0}; }
  static RegistryValue numberValue(std::uint32_t value) { return {Type::Number, {}, value}; }

  friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

struct CaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class RegistryKey {
 public:
  explicit RegistryKey(std::string name = {}) : name_(std::move(name)) {}
  RegistryKey(RegistryKey&&) = default;
  RegistryKey& operator=(RegistryKey&&) = default;

  // A key name is 1 to 255 bytes without "\" or control characters.
  static bool validName(std::string_view name);

  const std::string& name() const { return name_; }

  // The key at `path` below this one (empty path: this key), or null.
  RegistryKey* find(std::string_view path);
  const RegistryKey* find(std::string_view path) const;
  // The key at `path`, made with every missing key on the way; null for an invalid name.
  RegistryKey* create(std::string_view path);
  // Removes the key at `path` with everything below it; false when there was none.
  bool remove(std::string_view path);

  // The value `name` ("" for the default value), or null.
  const RegistryValue* value(std::string_view name) const;
  void setValue(std::string_view name, RegistryValue value);
  bool removeValue(std::string_view name);

  const std::map<std::string, RegistryValue, CaseLess>& values() const { return values_; }
  const std::map<std::string, std::unique_ptr<RegistryKey>, CaseLess>& subkeys() const { return subkeys_; }

 private:
  RegistryKey* child(std::string_view name) const;

  std::string name_;
  std::map<std::string, RegistryValue, CaseLess> values_;
  std::map<std::string, std::unique_ptr<RegistryKey>, CaseLess> subkeys_;
};

}  // namespace platform::registry
