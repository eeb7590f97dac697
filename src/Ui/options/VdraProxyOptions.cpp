#include "Ui/options/VdraProxyOptions.h"

#include <charconv>
#include <utility>

#include "engine/core/VdraSession.h"
#include "engine/fetch/VdraAutoDetectProxy.h"
#include "platform/core/Paths.h"
#include "platform/regex/Regex.h"
#include "vindaraws/VdraProxySettings.h"
#include "vindaraws/VdraServiceClient.h"

namespace {

constexpr std::string_view kScheme = "http://";

// The file's path, after creating a missing file with the first-use choice (direct).
std::string ensureFile(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) {
    util::ConfigFile fresh(path.string());
    fresh.set("/radioBtn", "1");
    fresh.set("/proxyconfig", "0");
    fresh.save();
  }
  return path.string();
}

// "host:port" split at the first ":"; no ":" gives the whole text as host.
std::pair<std::string, std::string> splitHostPort(const std::string& answer) {
  const auto colon = answer.find(':');
  if (colon == std::string::npos) return {answer, {}};
  return {answer.substr(0, colon), answer.substr(colon + 1)};
}

bool isPortNumber(const std::string& port) {
  int value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  return error == std::errc() && end == port.data() + port.size() && value >= 1 && value <= 65535;
}

// What may follow "http://" in a manual proxy address; it must make up the whole rest.
bool isProxyAddress(const std::string& rest) {
  static const platform::Regex pattern(
      "\\A(?:(([a-zA-Z][0-9a-zA-Z+\\-\\.]*:)?/{0,2}[0-9a-zA-Z;/?:@&=+$\\.\\-_!~*'()%]+)?"
      "(#[0-9a-zA-Z;/?:@&=+$\\.\\-_!~*'()%]+)?)\\z");
  return pattern.search(rest);
}

}  // namespace

VdraProxyServices systemProxyServices() {
  VdraProxyServices services;
  services.detectForUrl = [](const std::string& url) {
    return Vdra::VdraAutoDetectProxy().detectForUrl(url);
  };
  services.userProxyConfig = [] { return Vdra::VdraAutoDetectProxy().userProxyConfig(); };
  services.defaultProxyConfig = [] { return Vdra::VdraAutoDetectProxy().defaultProxyConfig(); };
  services.ping = [] { return VdraServiceClient::vindping(Vdra::copySessionId()); };
  return services;
}

VdraProxyOptions::VdraProxyOptions(VdraProxyServices services, std::filesystem::path file)
    : services_(std::move(services)), path_(std::move(file)), file_(ensureFile(path_)) {}

std::filesystem::path VdraProxyOptions::defaultFile() {
  return platform::mapPath("c:\\Program Files\\vindara\\data\\proxy_config.ini");
}

ProxyPageState VdraProxyOptions::state() {
  ProxyPageState page;
  const std::string radio = file_.getOr("", "radioBtn", "1").toString();
  if (radio == "1") page.choice = ProxyChoice::Direct;
  if (radio == "2") page.choice = ProxyChoice::AutoDetect;
  if (radio == "3") page.choice = ProxyChoice::Manual;
  if (radio == "4") page.choice = ProxyChoice::AutoConfigUrl;
  page.server = file_.getOr("", "proxyserver", "0").toString();
  page.port = file_.getOr("", "proxyport", "1").toString();
  page.autoUrl = file_.getOr("", "proxyAutoURL", "").toString();
  return page;
}

void VdraProxyOptions::write(const char* radio, const char* mode, const std::string& server,
                             const std::string& port) {
  file_.set("/radioBtn", radio);
  file_.set("/proxyconfig", mode);
  file_.set("/proxyserver", server);
  file_.set("/proxyport", port);
}

void VdraProxyOptions::chooseDirect() {
  write("1", "0", {}, {});
  file_.save();
}

std::string VdraProxyOptions::chooseAutoDetect() {
  std::string answer = services_.detectForUrl({});
  if (answer.empty()) answer = services_.userProxyConfig();
  if (answer.empty()) answer = services_.defaultProxyConfig();
  if (answer.empty()) return kNotDetected;
  const auto [host, port] = splitHostPort(answer);
  write("2", "2", host, port);
  file_.save();
  return {};
}

std::string VdraProxyOptions::checkManual(const std::string& host, const std::string& port) const {
  if (host.empty()) return kServerEmpty;
  if (port.empty()) return kPortEmpty;
  // "http://" alone would pass the pattern (all of it is optional), and a port outside the TCP
  // range would be cut to a number no proxy listens on: both are refused like a bad address.
  if (!host.starts_with(kScheme) || host.size() == kScheme.size() ||
      !isProxyAddress(host.substr(kScheme.size())) || !isPortNumber(port)) {
    return kBadUrl;
  }
  return {};
}

void VdraProxyOptions::writeManual(const std::string& host, const std::string& port) {
  write("3", "2", host, port);
  file_.save();
}

std::string VdraProxyOptions::save(ProxyChoice choice, const std::string& host, const std::string& port,
                                   const std::string& url) {
  if (choice == ProxyChoice::Manual) {
    if (std::string refusal = checkManual(host, port); !refusal.empty()) return refusal;
    writeManual(host, port);
    services_.ping();  // a keep-alive through the new proxy; its answer is not used
  } else if (choice == ProxyChoice::AutoConfigUrl) {
    if (url.empty()) return kServerEmpty;
    const auto [foundHost, foundPort] = splitHostPort(services_.detectForUrl(url));
    write("4", "2", foundHost, foundPort);
    file_.set("/proxyAutoURL", url);
    file_.save();
  }
  apply();
  return {};
}

VdraProxyOptions::TestOutcome VdraProxyOptions::test(ProxyChoice choice, const std::string& host,
                                                     const std::string& port, const std::string& url) {
  TestOutcome outcome;
  if (choice == ProxyChoice::Direct) {
    Vdra::setProxySettings(Vdra::VdraProxySettings());
  } else if (choice == ProxyChoice::Manual) {
    outcome.refusal = checkManual(host, port);
    if (!outcome.refusal.empty()) return outcome;
    writeManual(host, port);
    Vdra::setProxySettings(Vdra::VdraProxySettings(2, host.substr(kScheme.size()), std::stoi(port), {}, {}));
  } else {
    // The automatic address is saved as Save does (which applies the file); auto-detect has no test.
    if (choice == ProxyChoice::AutoConfigUrl) outcome.refusal = save(choice, host, port, url);
    return outcome;
  }
  outcome.message = services_.ping() == "ok" ? kWorks : kNoConnection;
  return outcome;
}

void VdraProxyOptions::apply() const { Vdra::setProxySettings(Vdra::readProxyConfig(path_)); }
