#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/detail/RegistryKey.h"

// The text form of one hive, as the key store keeps it in a file:
//
//   [CLSID\{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}]
//   @=s"&Vindara"
//   "ThreadingModel"=s"Apartment"
//   "BarSize"=b"f500000000000000"
//   "Count"=d"245"
//
// Every key has its own "[path]" line (an empty key too), in name order, depth first. Quoted
// texts escape "\" and '"' with "\" and any other byte below 0x20 or 0x7F as \xNN.
namespace platform::registry {

std::string writeHiveText(const RegistryKey& hive);

// The hive of `text`; empty for a text that is not in this form (a line that is neither a
// key, a value nor blank; a value before the first key; a bad escape, type or number).
std::optional<RegistryKey> readHiveText(std::string_view text);

}  // namespace platform::registry
