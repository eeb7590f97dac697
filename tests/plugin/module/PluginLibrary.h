#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "PluginLoading.h"
#include "platform/com/ModuleExports.h"

namespace plugin_testing {

// The built libIEVdraBar.so.
inline std::filesystem::path libraryPath() { return IEVDRABAR_LIBRARY; }

// The library loaded into the test process with its four exports looked up. Unloaded when the
// object goes.
class PluginLibrary {
 public:
  PluginLibrary() : handle_(vindara::testing::loadPlugin(IEVDRABAR_LIBRARY)) {
    if (!handle_) return;
    canUnloadNow = reinterpret_cast<platform::com::DllCanUnloadNowFn>(::dlsym(handle_, "DllCanUnloadNow"));
    getClassObject =
        reinterpret_cast<platform::com::DllGetClassObjectFn>(::dlsym(handle_, "DllGetClassObject"));
    registerServer =
        reinterpret_cast<platform::com::DllRegisterServerFn>(::dlsym(handle_, "DllRegisterServer"));
    unregisterServer =
        reinterpret_cast<platform::com::DllUnregisterServerFn>(::dlsym(handle_, "DllUnregisterServer"));
  }
  ~PluginLibrary() {
    if (handle_) ::dlclose(handle_);
  }
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool loaded() const {
    return handle_ && canUnloadNow && getClassObject && registerServer && unregisterServer;
  }
  static std::string error() {
    const char* text = ::dlerror();
    return text ? text : "";
  }

  platform::com::DllCanUnloadNowFn canUnloadNow = nullptr;
  platform::com::DllGetClassObjectFn getClassObject = nullptr;
  platform::com::DllRegisterServerFn registerServer = nullptr;
  platform::com::DllUnregisterServerFn unregisterServer = nullptr;

 private:
  void* handle_ = nullptr;
};

}  // namespace plugin_testing
