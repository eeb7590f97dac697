#include "platform/core/Settings.h"

#include <cstdlib>

#include "platform/core/BuildSettings.h"

namespace platform {
namespace {

struct Entry {
  const char* name;
  const char* fallback;
};

Entry entry(Setting which) {
  switch (which) {
    case Setting::ServiceEndpoint:
      return {"VDRA_SERVICE_ENDPOINT", VINDARA_DEFAULT_SERVICE_ENDPOINT};
    case Setting::ProxyProbeHost:
      return {"VDRA_PROXY_PROBE_HOST", VINDARA_DEFAULT_PROXY_PROBE_HOST};
    case Setting::LoginPassPhrase:
      return {"VDRA_LOGIN_PASS_PHRASE", VINDARA_DEFAULT_LOGIN_PASS_PHRASE};
    case Setting::CipherFallbackKey:
      return {"VDRA_CIPHER_FALLBACK_KEY", VINDARA_DEFAULT_CIPHER_FALLBACK_KEY};
    case Setting::InvitePage:
      return {"VDRA_INVITE_PAGE", VINDARA_DEFAULT_INVITE_PAGE};
    case Setting::UpdateBaseUrl:
      return {"VDRA_UPDATE_BASE_URL", VINDARA_DEFAULT_UPDATE_BASE_URL};
    case Setting::DownloadPage:
      return {"VDRA_DOWNLOAD_PAGE", VINDARA_DEFAULT_DOWNLOAD_PAGE};
  }
  return {"", ""};
}

}  // namespace

std::string setting(Setting which) {
  const Entry e = entry(which);
  if (const char* value = std::getenv(e.name)) return value;
  return e.fallback;
}

std::string defaultSetting(Setting which) { return entry(which).fallback; }

const char* settingName(Setting which) { return entry(which).name; }

}  // namespace platform
