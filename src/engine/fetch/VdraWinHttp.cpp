#include "engine/fetch/VdraWinHttp.h"

#include <cstdio>

#include "Util/StringHelpers.h"
#include "platform/core/Paths.h"
#include "platform/http/HttpClient.h"
#include "vindaraws/VdraProxySettings.h"

namespace Vdra {
namespace {

constexpr const char* kUserAgent = "A WinHTTP Example Program/1.0";

}  // namespace

std::unique_ptr<VdraHttpRequest> VdraWinHttp::openRequest(const std::string& address) {
  std::string scheme;
  util::urlScheme(address, scheme);
  scheme = util::toLowerText(scheme);
  if (address.find("://") == std::string::npos || (scheme != "http" && scheme != "https")) {
    std::printf("Not an http or https address: %s\n", address.c_str());
    return nullptr;
  }
  auto request = std::make_unique<VdraHttpRequest>();
  request->address = address;
  const VdraProxySettings settings =
      readProxyConfig(platform::mapPath("c:\\Program Files\\vindara\\data\\proxy_config.ini"));
  if (settings.mode != 0 && !settings.host.empty()) {
    request->proxy = settings.host + ":" + std::to_string(settings.port);
  }
  return request;
}

bool VdraWinHttp::readResponse(const VdraHttpRequest& request, std::string& bytes) {
  platform::HttpOptions options;
  options.userAgent = kUserAgent;
  options.maxRedirects = kMaxRedirects;
  options.proxy = request.proxy;
  platform::HttpClient client(options);
  std::string body;
  const platform::HttpResult result = client.getToMemory(request.address, body, kMaxBody);
  if (!result.ok) {
    std::printf("Fetch of %s failed: %s\n", request.address.c_str(), result.error.c_str());
    std::fflush(stdout);
    return false;
  }
  bytes += body;
  return true;
}

}  // namespace Vdra
