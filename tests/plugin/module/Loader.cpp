// A tiny browser stand-in for the tests: loads the plug-in named by its argument, asks it for
// the helper object's class object and to register, and prints both results in hexadecimal.
// The tests run it under other names (a copy called Explorer.EXE).
#include <dlfcn.h>

#include <cstdio>

#include "PluginLoading.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ModuleExports.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  void* library = vindara::testing::loadPlugin(argv[1]);
  if (!library) {
    std::printf("load failed: %s\n", ::dlerror());
    return 1;
  }
  auto getClassObject =
      reinterpret_cast<platform::com::DllGetClassObjectFn>(::dlsym(library, "DllGetClassObject"));
  auto registerServer =
      reinterpret_cast<platform::com::DllRegisterServerFn>(::dlsym(library, "DllRegisterServer"));
  if (!getClassObject || !registerServer) return 1;
  constexpr auto kBHOObj = platform::com::guidOf("{9D4C1A73-5E28-4B6F-8C19-7A3E5D2B9F04}");
  void* factory = nullptr;
  const auto classResult = getClassObject(kBHOObj, platform::com::IClassFactory::kIid, &factory);
  if (factory) static_cast<platform::com::IClassFactory*>(factory)->Release();
  const auto registerResult = registerServer();
  std::printf("class object %08x\nregister %08x\n", static_cast<unsigned>(classResult),
              static_cast<unsigned>(registerResult));
  ::dlclose(library);
  return 0;
}
