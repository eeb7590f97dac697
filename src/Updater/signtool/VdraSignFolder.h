#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Signing the update server's folder: every file gets a detached signature beside it.
namespace Vdra {

// Writes name + ".sig" (the raw 64-byte Ed25519 signature) beside every regular file of
// `folder` that is not itself a signature and does not start with ".", replacing older
// signatures. Sub-folders are not entered: the update server serves one flat folder. Returns
// the number of files signed, or empty when the key is not a key or a file cannot be read or
// its signature written.
std::optional<int> signFolder(const std::filesystem::path& folder, std::string_view privateKey);

}  // namespace Vdra
