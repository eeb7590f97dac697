#include "vindaraws/VdraProxySettings.h"

#include "Util/ConfigFile.h"
#include "platform/core/Mutex.h"

namespace Vdra {
namespace {

std::string bounded(const std::string& text) { return text.substr(0, VdraProxySettings::kMaxText); }

struct SharedProxySettings {
  platform::Mutex mutex;
  VdraProxySettings value GUARDED_BY(mutex);
};

SharedProxySettings& shared() {
  static SharedProxySettings instance;
  return instance;
}

}  // namespace

VdraProxySettings::VdraProxySettings(int mode, const std::string& host, int port, const std::string& user,
                                     const std::string& password)
    : mode(mode) {
  if (mode >= 1) {
    this->host = bounded(host);
    this->port = port;
  }
  if (mode == 1) {
    this->user = bounded(user);
    this->password = bounded(password);
  }
}

VdraProxySettings proxySettings() {
  SharedProxySettings& settings = shared();
  platform::MutexLock lock(settings.mutex);
  return settings.value;
}

void setProxySettings(const VdraProxySettings& settings) {
  SharedProxySettings& store = shared();
  platform::MutexLock lock(store.mutex);
  store.value = settings;
}

VdraProxySettings readProxyConfig(const std::filesystem::path& file) {
  util::ConfigFile config(file.string());
  const int mode = util::configNumber(config.getOr("", "proxyconfig", "0").toString());
  std::string host = config.getOr("", "proxyserver", "1").toString();
  const int port = util::configNumber(config.getOr("", "proxyport", "1").toString());
  if (const auto slashes = host.find("//"); slashes != std::string::npos) host = host.substr(slashes + 2);
  return VdraProxySettings(mode, host, port, "", "");
}

}  // namespace Vdra
