#include "vindaraws/VdraProxySettings.h"

#include <mutex>

namespace Vdra {
namespace {

std::string bounded(const std::string& text) { return text.substr(0, VdraProxySettings::kMaxText); }

struct SharedProxySettings {
  std::mutex mutex;
  VdraProxySettings value;  // guarded by mutex
};

SharedProxySettings& shared() {
  static SharedProxySettings instance;
  return instance;
}

}  // namespace

VdraProxySettings::VdraProxySettings(int mode, const std::string& host, int port,
                                     const std::string& user, const std::string& password)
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
  std::lock_guard lock(shared().mutex);
  return shared().value;
}

void setProxySettings(const VdraProxySettings& settings) {
  std::lock_guard lock(shared().mutex);
  shared().value = settings;
}

}  // namespace Vdra
