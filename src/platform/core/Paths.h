#pragma once

#include <filesystem>
#include <string_view>

// Where the system's fixed folders and files live on this machine.
//
// The system names its files with the fixed folders of a desktop installation
// ("c:\Program Files\vindara\data\proxy_config.ini", "c:\progra~1\vindara\vindaraupdater.exe").
// Every such spelling, in any letter case and with "\", "/" or doubled separators, maps to the
// install root; the executables' names lose their ".exe". All functions may be called from any
// thread; they read the environment on every call, so tests can point them elsewhere.
namespace platform {

// $VINDARA_HOME when set and not empty, otherwise "$HOME/.vindara". Must be writable by the user.
std::filesystem::path installRoot();

// The installation's data folder: installRoot()/data.
std::filesystem::path dataFolder();

// The user's application-data folder: $XDG_DATA_HOME, or "$HOME/.local/share" when unset.
std::filesystem::path appDataFolder();

// The user's configuration folder: $XDG_CONFIG_HOME, or "$HOME/.config" when unset or empty.
std::filesystem::path configFolder();

// Maps one of the system's fixed file or folder names to this machine. A name under the fixed
// install folder becomes the same name under installRoot(); "Vindara.exe" and
// "vindaraupdater.exe" become "vindara" and "vindaraupdater"; backslashes become slashes.
// Any other name (a relative file name such as "page-recved.html") is returned as it is, with
// its separators converted, and so stays relative to the current folder.
std::filesystem::path mapPath(std::string_view fixedName);

// The folder of the running program (from /proc/self/exe): the installed programs lie side by
// side there (the install prefix's bin folder), apart from the data under installRoot().
// Empty when the link cannot be read.
std::filesystem::path programFolder();

// The installation's program `name` beside the running one.
std::filesystem::path siblingProgram(std::string_view name);

// The folder of the read-only files shipped with the installation (the install prefix's
// share/vindara, found from programFolder() as the build placed it).
std::filesystem::path shippedDataFolder();

// The executable names of the installation's programs.
inline constexpr std::string_view kMainProgramName = "vindara";
inline constexpr std::string_view kUpdaterProgramName = "vindaraupdater";

}  // namespace platform
