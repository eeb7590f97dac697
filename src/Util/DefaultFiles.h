#pragma once

#include <filesystem>

namespace util {

// The settings files the installation ships with defaults (detector_keywords.ini): on the first
// start of the main program they are laid into the install root, where the system reads them.
// Called by the engine's start-up on the GUI thread before any task runs.

// Copies every shipped default file from `shipped` to `root` that `root` does not hold yet;
// an existing file, a user's own, is never touched. Returns how many were laid. A file that
// cannot be copied is traced and left out (nothing half-written stays behind).
int layDefaultFiles(const std::filesystem::path& shipped, const std::filesystem::path& root);

// The same from the installation's shipped data folder into the install root.
int layDefaultFiles();

}  // namespace util
