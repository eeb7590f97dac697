#pragma once

#include <string>

namespace Vdra {

// Finds out which proxy this machine uses, for the proxy options page. Three ways, each giving
// "host:port" or an empty text: the default configuration and the user's configuration, both
// from the environment (http_proxy and friends), and automatic detection, which asks the
// desktop's proxy configuration (its settings, WPAD discovery by DNS and the auto-configuration
// script) for the proxy of the probe address http://VDRA_PROXY_PROBE_HOST/ms.htm. Discovery by
// DHCP is not available to an unprivileged program on this platform. Synchronous; no fields.
class VdraAutoDetectProxy {
 public:
  virtual ~VdraAutoDetectProxy() = default;

  std::string defaultProxyConfig();

  // `autoConfigUrl` is accepted for its callers' sake; detection finds the configuration itself.
  std::string detectForUrl(const std::string& autoConfigUrl);

  std::string userProxyConfig();
};

}  // namespace Vdra
