#include "engine/fetch/VdraAutoDetectProxy.h"

#include <cstdio>

#include "platform/core/Settings.h"
#include "platform/http/ProxyDetection.h"

namespace Vdra {

std::string VdraAutoDetectProxy::defaultProxyConfig() {
  const platform::ProxyConfig config = platform::environmentProxy();
  if (!config.proxy.empty()) std::printf("Proxy server list: %s\n", config.proxy.c_str());
  if (!config.bypass.empty()) std::printf("Proxy bypass list: %s\n", config.bypass.c_str());
  std::fflush(stdout);
  return config.proxy;
}

std::string VdraAutoDetectProxy::detectForUrl(const std::string&) {
  const std::string probe = "http://" + platform::setting(platform::Setting::ProxyProbeHost) + "/ms.htm";
  std::string proxy = platform::detectProxyFor(probe);
  // Only the first of a list.
  if (const auto semicolon = proxy.find(';'); semicolon != std::string::npos) proxy.resize(semicolon);
  return proxy;
}

std::string VdraAutoDetectProxy::userProxyConfig() {
  // The user's configuration on this platform is the environment; it holds no
  // auto-configuration address, only a manual proxy.
  return platform::environmentProxy().proxy;
}

}  // namespace Vdra
