#pragma once

#include <string>
#include <vector>

#include "Ui/options/VdraProxyOptions.h"
#include "vindaraws/VdraProxySettings.h"

namespace ui_test {

// Proxy detection and keep-alive by script for the proxy options: each call is noted in order,
// and the keep-alive notes the process's proxy settings it would have gone through.
struct ScriptedProxy {
  std::string detected;  // detectForUrl's answer
  std::string user;      // userProxyConfig's
  std::string fallback;  // defaultProxyConfig's
  std::string pingAnswer = "ok";
  std::vector<std::string> calls;
  std::vector<Vdra::VdraProxySettings> pingedWith;

  VdraProxyServices services() {
    return {[this](const std::string& url) {
              calls.push_back("detectForUrl(" + url + ")");
              return detected;
            },
            [this] {
              calls.push_back("userProxyConfig");
              return user;
            },
            [this] {
              calls.push_back("defaultProxyConfig");
              return fallback;
            },
            [this] {
              calls.push_back("ping");
              pingedWith.push_back(Vdra::proxySettings());
              return pingAnswer;
            }};
  }
};

}  // namespace ui_test
