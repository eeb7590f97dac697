#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Starting other programs. Never through a command interpreter: the program is named by its
// path and gets its arguments as a list.
namespace platform {

// Starts `program` with `arguments` (not including the program itself) in a session of its own,
// with standard input, output and error on /dev/null and no other inherited descriptors, and
// does not wait for it; the child is reaped in the background when it ends.
// Returns false when the program could not be started.
bool spawnDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace platform
