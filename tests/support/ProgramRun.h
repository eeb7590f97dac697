#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Runs `program` with `arguments` and waits for it: standard input from /dev/null, standard
// output collected through the file `output`, standard error discarded. `environment` ("NAME=value"
// entries) replaces the test's own when given. exitCode is -1 when the program did not exit.
struct ProgramResult {
  int exitCode = -1;
  std::string output;
};
ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& output,
                         const std::optional<std::vector<std::string>>& environment = std::nullopt);

// The test's environment without the variables named.
std::vector<std::string> environmentWithout(const std::vector<std::string>& names);

}  // namespace testing_support
