#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Util/ConfigFile.h"

// What the proxy page asks of the world: the three ways of proxy detection (each "host:port" or
// an empty text) and the service's keep-alive call for the logged-in session (its answer text).
// Tests hand in their own.
struct VdraProxyServices {
  std::function<std::string(const std::string& autoConfigUrl)> detectForUrl;
  std::function<std::string()> userProxyConfig;
  std::function<std::string()> defaultProxyConfig;
  std::function<std::string()> ping;
};

// The program's own: Vdra::VdraAutoDetectProxy and vindping with the session id.
VdraProxyServices systemProxyServices();

// The connection choices of the page's radio group, by their index.
enum class ProxyChoice { None = -1, Direct = 0, AutoDetect = 1, Manual = 2, AutoConfigUrl = 3 };

// The page's controls as proxy_config.ini fills them.
struct ProxyPageState {
  ProxyChoice choice = ProxyChoice::None;
  std::string server;
  std::string port;
  std::string autoUrl;
};

// The keys of proxy_config.ini ("radioBtn", "proxyconfig", "proxyserver", "proxyport",
// "proxyAutoURL") as the startup/proxy options page reads and writes them, and the process's
// proxy settings it rebuilds from them. The page loads the file once when it opens and saves each
// change at once; applying always reads the file anew. Owned by the page; GUI thread.
class VdraProxyOptions {
 public:
  static constexpr const char* kNotDetected = "Could not auto detect Proxy, Please configure proxy manually.";
  static constexpr const char* kServerEmpty = "Server cannot be empty";
  static constexpr const char* kPortEmpty = "Port cannot be empty";
  static constexpr const char* kBadUrl =
      "Does not appear to be a valid URL : example url = http://198.162.0.1 and port = 8080";
  static constexpr const char* kWorks = "WORKS!";
  static constexpr const char* kNoConnection =
      "Please check your proxy connection or contact your administrator.";

  // Creates the file with radioBtn "1" and proxyconfig "0" when it does not exist, then loads it.
  explicit VdraProxyOptions(VdraProxyServices services, std::filesystem::path file = defaultFile());

  // The controls' contents: radioBtn "1" to "4" chooses direct, auto-detect, manual or the
  // automatic address (any other value none); proxyserver and proxyport fill the manual edits,
  // proxyAutoURL the address edit.
  ProxyPageState state();

  // Direct chosen: no proxy written and saved.
  void chooseDirect();
  // Auto-detect chosen: the first answer of the detection, split into host and port, written and
  // saved. The message to show when nothing was found (nothing is written then), else empty.
  std::string chooseAutoDetect();

  // Save: writes the choice's values (direct and auto-detect wrote theirs when chosen) and
  // applies the file. A manual proxy is checked first and pinged once after writing. The
  // refusal's message, or empty when saved.
  std::string save(ProxyChoice choice, const std::string& host, const std::string& port,
                   const std::string& url);

  // What a connection test came to: a refusal to show, a ping answer to show, or neither.
  struct TestOutcome {
    std::string refusal;
    std::optional<std::string> message;  // "WORKS!" or the other text, when a ping was made
  };
  // Test: direct and manual set the process's proxy settings for the test and ping; the
  // automatic address saves as Save does; auto-detect tests nothing. The page applies the file
  // afterwards unless a test's message box was closed with OK.
  TestOutcome test(ProxyChoice choice, const std::string& host, const std::string& port,
                   const std::string& url);

  // Rebuilds the process's proxy settings from the file (as start-up reads it).
  void apply() const;

  static std::filesystem::path defaultFile();

 private:
  std::string checkManual(const std::string& host, const std::string& port) const;
  void writeManual(const std::string& host, const std::string& port);
  void write(const char* radio, const char* mode, const std::string& server, const std::string& port);

  VdraProxyServices services_;
  std::filesystem::path path_;
  util::ConfigFile file_;
};
