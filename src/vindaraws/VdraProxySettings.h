#pragma once

#include <filesystem>
#include <string>

namespace Vdra {

// How service calls reach the service: mode 0 directly, 1 through a proxy with user and
// password, 2 through a proxy without authentication. A value type; the process-wide instance
// is read and replaced whole through proxySettings()/setProxySettings().
struct VdraProxySettings {
  static constexpr std::size_t kMaxText = 127;  // longer texts are cut

  VdraProxySettings() = default;
  // Keeps host and port for modes 1 and 2, user and password for mode 1 only.
  VdraProxySettings(int mode, const std::string& host, int port, const std::string& user,
                    const std::string& password);

  int mode = 0;
  int port = 0;
  std::string host;
  std::string user;
  std::string password;  // never logged
};

// The proxy settings of proxy_config.ini (`file`): proxyconfig is the mode, proxyserver the host
// (the text after its first "//"), proxyport the port. No file gives mode 0. The one reader of
// that file: start-up and the page fetch both use it.
VdraProxySettings readProxyConfig(const std::filesystem::path& file);

// A copy of the process's proxy settings, taken under their lock.
VdraProxySettings proxySettings();

// Replaces the process's proxy settings whole, under their lock.
void setProxySettings(const VdraProxySettings& settings);

}  // namespace Vdra
