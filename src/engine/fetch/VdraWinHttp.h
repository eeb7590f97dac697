#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Vdra {

// One prepared GET: the address and the proxy to go through.
struct VdraHttpRequest {
  std::string address;
  std::string proxy;  // "server:port" from proxy_config.ini; empty: the environment's
};

// Downloads one resource with a plain GET (the product image before a product is stored). Takes
// its proxy from proxy_config.ini (read as start-up reads it, readProxyConfig), not from the
// service calls' proxy settings: mode 0 (or no file) means the environment's proxy (http_proxy
// and friends), modes 1 and 2 the named proxy server:port. Synchronous on the calling thread; no shared
// state.
class VdraWinHttp {
 public:
  static constexpr std::uint64_t kMaxBody = 10 * 1024 * 1024;
  static constexpr long kMaxRedirects = 5;

  virtual ~VdraWinHttp() = default;

  // Prepares a GET of `address`. Null when the address is not an http or https address.
  std::unique_ptr<VdraHttpRequest> openRequest(const std::string& address);

  // Performs the request and appends the body to `bytes`. True only for a complete 2xx answer
  // of at most kMaxBody bytes, after at most kMaxRedirects redirects (to http and https only);
  // otherwise nothing is appended, so an error page never passes for the resource.
  bool readResponse(const VdraHttpRequest& request, std::string& bytes);
};

}  // namespace Vdra
