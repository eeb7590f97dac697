#pragma once

#include <string>

// The installation's settings: addresses and keys that the system leaves to the installer.
// Each has a default compiled in from the build's VDRA_* cache variable, and an environment
// variable of the same name overrides it at run time. Values of secret settings are never
// written to any diagnostic stream.
namespace platform {

enum class Setting {
  ServiceEndpoint,    // VDRA_SERVICE_ENDPOINT
  ProxyProbeHost,     // VDRA_PROXY_PROBE_HOST
  LoginPassPhrase,    // VDRA_LOGIN_PASS_PHRASE (secret)
  CipherFallbackKey,  // VDRA_CIPHER_FALLBACK_KEY (secret, hexadecimal)
  InvitePage,         // VDRA_INVITE_PAGE
  UpdateBaseUrl,      // VDRA_UPDATE_BASE_URL
  DownloadPage,       // VDRA_DOWNLOAD_PAGE
};

// The environment's value when the variable is set, otherwise the compiled-in default.
std::string setting(Setting which);

// The compiled-in default alone.
std::string defaultSetting(Setting which);

// The variable's name, "VDRA_SERVICE_ENDPOINT" and so on.
const char* settingName(Setting which);

}  // namespace platform
