// vindara-testbrowser: the plug-in library in one browser window of the test host, driven by a
// script of steps (TestScript.h holds the grammar, which the usage text shows). The window opens
// the bar, runs the steps, closes and prints what reached the host (its record) on standard
// output; a failed step is named on the last line of standard output and on standard error, and
// the program exits with 1 (2 for a wrong command line or script). The plug-in's own trace lines
// go to standard error.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ConnectRedirect.h"
#include "browser/ScriptRunner.h"
#include "browser/TestHost.h"
#include "browser/TestScript.h"

namespace {

using namespace vindara::testing::browser;

// The bar's class id in the plug-in library.
constexpr auto kBarClassId = platform::com::guidOf("{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}");
// The main program's port, which the plug-in always connects to.
constexpr std::uint16_t kPluginPort = 8888;

constexpr std::string_view kUsage =
    R"(usage: vindara-testbrowser <library> --script <file> [--main-port <port>]
       vindara-testbrowser <library> <page file> [<virtual ms> [<wait ms>]]

Loads the plug-in <library> into one browser window of the test host, opens its bar and runs the
steps of the script <file>; then closes the window and prints the host's record on standard
output. A failed step prints "line <n>: <step>: <why>" last and the program exits with 1; a wrong
command line or script exits with 2.

--main-port <port>   the plug-in's connections to the main program (127.0.0.1:8888) go to
                     127.0.0.1:<port> instead; without it nothing is redirected

The second form visits one page file, advances the virtual clock by <virtual ms> (2000), waits
<wait ms> (500) of real time: the script "visit file://<page file>", "advance", "sleep".

)";

int usageError(const std::string& message) {
  std::cerr << "vindara-testbrowser: " << message << "\n";
  return 2;
}

std::optional<long> number(std::string_view text, long max) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
    return std::nullopt;
  return value;
}

struct Options {
  std::string library;
  std::string script;  // the script's text
  std::string scriptName;
  std::uint16_t mainPort = 0;
};

// The options, or the exit code of a wrong command line (with its message written).
std::variant<Options, int> readOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage << kScriptGrammar;
    return args.empty() ? 2 : 0;
  }
  options.library = std::string(args[0]);
  std::optional<std::string> scriptFile;
  std::vector<std::string_view> positional;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--script" || args[i] == "--main-port") {
      if (i + 1 >= args.size()) return usageError(std::string(args[i]) + " takes a value");
      const std::string_view value = args[++i];
      if (args[i - 1] == "--script") {
        scriptFile = std::string(value);
      } else {
        const std::optional<long> port = number(value, 65535);
        if (!port || *port == 0) return usageError("--main-port takes a port from 1 to 65535");
        options.mainPort = static_cast<std::uint16_t>(*port);
      }
    } else if (args[i].starts_with("--")) {
      return usageError("unknown option " + std::string(args[i]) + " (--help lists them)");
    } else {
      positional.push_back(args[i]);
    }
  }
  if (scriptFile && !positional.empty()) return usageError("a page file and --script exclude each other");
  if (scriptFile) {
    bool read = false;
    options.script = readWholeFile(*scriptFile, &read);
    if (!read) return usageError("cannot read the script " + *scriptFile);
    options.scriptName = *scriptFile;
    return options;
  }
  if (positional.empty() || positional.size() > 3)
    return usageError("a script or a page file is needed (--help)");
  const std::optional<long> virtualMs = positional.size() > 1 ? number(positional[1], 3600000) : 2000;
  const std::optional<long> waitMs = positional.size() > 2 ? number(positional[2], 3600000) : 500;
  if (!virtualMs || !waitMs) return usageError("times are milliseconds from 0 to 3600000");
  const std::filesystem::path page = std::filesystem::absolute(positional[0]);
  std::string address = "file://";
  for (char c : page.string()) {
    if (c == '"' || c == '\\') address += '\\';
    address += c;
  }
  options.script = "visit \"" + address + "\"\nadvance " + std::to_string(*virtualMs) + "\nsleep " +
                   std::to_string(*waitMs) + "\n";
  options.scriptName = page.string();
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  std::variant<Options, int> read = readOptions(argc, argv);
  if (const int* code = std::get_if<int>(&read)) return *code;
  const Options& options = std::get<Options>(read);

  const ParsedScript script = parseScript(options.script);
  if (!script.ok()) {
    return usageError(options.scriptName + ": line " + std::to_string(script.errorLine) + ": " +
                      script.error);
  }
  if (options.mainPort != 0) testing_support::redirectLoopbackPort(kPluginPort, options.mainPort);

  TestHost host(options.library);
  if (!host.library().loaded()) return usageError(host.library().error());
  std::unique_ptr<TestBrowser> window = host.openWindow("window");
  if (platform::com::failed(window->showBrowserBar(kBarClassId, true))) {
    window->close();
    return usageError("the library offers no bar");
  }
  ScriptRunner runner(*window);
  const StepFailure failure = runner.run(script.steps);
  // Whatever is still queued (a reply being handled) is delivered before the window closes.
  window->settle();
  window->close();
  for (const std::string& line : window->record().lines()) std::cout << line << "\n";
  if (failure.line == 0) return 0;
  const std::string message =
      "line " + std::to_string(failure.line) + ": " + failure.step + ": " + failure.why;
  std::cout << message << "\n" << std::flush;
  std::cerr << "vindara-testbrowser: " << message << "\n";
  return 1;
}
