#pragma once

#include <cstdlib>
#include <string>

#include "LoopbackServer.h"

namespace testing_support {

// The path of the online service's address.
inline constexpr const char* kServicePath = "/cgi-bin/varaveravudiv.cgi";

// Points VDRA_SERVICE_ENDPOINT at `endpoint` for the scope of the object, then restores it.
class ScopedEndpoint {
 public:
  explicit ScopedEndpoint(const std::string& endpoint) {
    if (const char* old = std::getenv(kVariable)) {
      old_ = old;
      hadOld_ = true;
    }
    setenv(kVariable, endpoint.c_str(), 1);
  }
  ~ScopedEndpoint() {
    if (hadOld_) {
      setenv(kVariable, old_.c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
  }
  ScopedEndpoint(const ScopedEndpoint&) = delete;
  ScopedEndpoint& operator=(const ScopedEndpoint&) = delete;

 private:
  static constexpr const char* kVariable = "VDRA_SERVICE_ENDPOINT";
  std::string old_;
  bool hadOld_ = false;
};

// A service address on a loopback port where nothing listens: every call fails to connect.
inline std::string unreachableEndpoint() {
  return "http://127.0.0.1:" + std::to_string(closedPort()) + kServicePath;
}

}  // namespace testing_support
