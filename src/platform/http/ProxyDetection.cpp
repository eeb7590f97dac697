#include "platform/http/ProxyDetection.h"

#include <proxy.h>

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

std::string variable(const char* lowerName, const char* upperName) {
  for (const char* name : {lowerName, upperName}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

std::string proxyHostPort(const std::string& address) {
  std::string rest = address;
  std::string scheme;
  if (const auto pos = rest.find("://"); pos != std::string::npos) {
    scheme = rest.substr(0, pos);
    rest.erase(0, pos + 3);
  }
  if (const auto slash = rest.find('/'); slash != std::string::npos) rest.resize(slash);
  if (const auto at = rest.rfind('@'); at != std::string::npos) rest.erase(0, at + 1);
  if (scheme.empty() || scheme == "http" || scheme == "HTTP") return rest;
  return scheme + "://" + rest;
}

ProxyConfig environmentProxy() {
  ProxyConfig config;
  std::string address = variable("http_proxy", "HTTP_PROXY");
  if (address.empty()) address = variable("https_proxy", "HTTPS_PROXY");
  if (address.empty()) address = variable("all_proxy", "ALL_PROXY");
  if (!address.empty()) config.proxy = proxyHostPort(address);
  config.bypass = variable("no_proxy", "NO_PROXY");
  return config;
}

std::string detectProxyFor(const std::string& url) {
  std::unique_ptr<pxProxyFactory, void (*)(pxProxyFactory*)> factory(px_proxy_factory_new(),
                                                                     px_proxy_factory_free);
  if (!factory) return {};
  std::unique_ptr<char*, void (*)(char**)> proxies(px_proxy_factory_get_proxies(factory.get(), url.c_str()),
                                                   px_proxy_factory_free_proxies);
  if (!proxies) return {};
  for (char** entry = proxies.get(); *entry != nullptr; ++entry) {
    const std::string proxy = *entry;
    if (proxy.rfind("direct://", 0) == 0) return {};
    return proxyHostPort(proxy);
  }
  return {};
}

}  // namespace platform
