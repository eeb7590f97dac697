#pragma once

#include <string>

// Which proxy this machine uses for the web. Each call reads the configuration afresh; any
// thread. Proxies are written "host:port" (a proxy of another kind than HTTP keeps its scheme,
// "socks5://host:port"); user names and passwords written into a proxy address are left out.
namespace platform {

struct ProxyConfig {
  std::string proxy;   // empty: none configured
  std::string bypass;  // the hosts reached without the proxy, as configured; may be empty
};

// The proxy that the environment names for http addresses: http_proxy, then https_proxy, then
// all_proxy (each also in capitals); the bypass list from no_proxy.
ProxyConfig environmentProxy();

// The proxy that the desktop's configuration gives for `url`: the environment, the desktop's
// own proxy settings and automatic discovery by DNS (WPAD) with its proxy auto-configuration
// script. Empty when the address is reached directly or nothing could be found. May block for
// the discovery's lookups.
std::string detectProxyFor(const std::string& url);

// "host:port" of a proxy address such as "http://user:secret@host:port/".
std::string proxyHostPort(const std::string& address);

}  // namespace platform
