#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryStore.h"

// Registration scripts in the registrar's format, read and then applied to the key store for
// registration or unregistration:
//
//   HKCR
//   {
//     NoRemove CLSID
//     {
//       ForceRemove {3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31} = s '&Vindara'
//       {
//         InprocServer32 = s '%MODULE%'
//         {
//           val ThreadingModel = s 'Apartment'
//         }
//       }
//     }
//   }
//
// Roots HKCR, HKLM, HKCU (or their long names). A key may carry NoRemove (kept at
// unregistration) or ForceRemove (deleted with everything below it before it is written, and
// at unregistration). A key may have a default value after "="; "val name = ..." sets a named
// value. Value types: s text, b binary as hexadecimal digits, d 32-bit number (decimal or 0x
// hexadecimal). Names and values are bare words or quoted with '...' ('' is a quote); tokens,
// the marks "=", "{" and "}" included, are separated by blanks, so a bare name may be a braced
// class id;
// "%NAME%" is replaced from the caller's table and "%%" is a "%". Keywords ignore letter case.
namespace platform::registry {

struct ScriptKey {
  enum class Flag { Normal, NoRemove, ForceRemove };
  Flag flag = Flag::Normal;
  std::string name;
  std::optional<RegistryValue> defaultValue;
  std::vector<std::pair<std::string, RegistryValue>> values;
  std::vector<ScriptKey> subkeys;
};

struct ScriptRoot {
  Hive hive;
  std::vector<ScriptKey> keys;
};

class RegistrarScript {
 public:
  using Replacements = std::map<std::string, std::string, std::less<>>;

  // The script of `text`, or empty with a reason in *error (which names the offending place).
  static std::optional<RegistrarScript> parse(std::string_view text, const Replacements& replacements,
                                              std::string* error = nullptr);

  // Writes the script's keys and values.
  void registerIn(Registry& registry) const;
  // Removes what the script wrote: values named with val, keys that are ForceRemove, and other
  // keys (not NoRemove) once nothing but what the script names is left below them.
  void unregisterIn(Registry& registry) const;

  const std::vector<ScriptRoot>& roots() const { return roots_; }

 private:
  std::vector<ScriptRoot> roots_;
};

}  // namespace platform::registry
