#pragma once

#include <string>

#include "engine/core/VdraSession.h"

namespace engine_test {

// Sets the process's session as a login would.
inline void setSession(const std::string& id, const std::string& password = "") {
  Vdra::sessionState().set(id, password);
}

inline std::string sessionPassword() { return Vdra::sessionState().copyPassword(); }

}  // namespace engine_test
