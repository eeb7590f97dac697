#include "browser/PluginLibrary.h"

#include <dlfcn.h>

#include "PluginLoading.h"
#include "platform/com/ClassFactory.h"

namespace vindara::testing::browser {

namespace com = platform::com;
namespace browser = platform::browser;
using platform::com::HRESULT;

PluginLibrary::PluginLibrary(const std::filesystem::path& file) : fileName_(file.filename().string()) {
  // RTLD_LOCAL: the library's own copies of the shared layers (its module lock count, its
  // trace sink) stay its own.
  handle_ = loadPlugin(file.c_str());
  if (!handle_) {
    const char* message = dlerror();
    error_ = message ? message : "cannot load " + file.string();
    return;
  }
  getClassObject_ =
      reinterpret_cast<browser::DllGetClassObjectFunction>(dlsym(handle_, browser::kDllGetClassObject));
  canUnloadNow_ =
      reinterpret_cast<browser::DllCanUnloadNowFunction>(dlsym(handle_, browser::kDllCanUnloadNow));
  registerServer_ =
      reinterpret_cast<browser::DllRegisterServerFunction>(dlsym(handle_, browser::kDllRegisterServer));
  unregisterServer_ =
      reinterpret_cast<browser::DllUnregisterServerFunction>(dlsym(handle_, browser::kDllUnregisterServer));
  if (!getClassObject_ || !canUnloadNow_ || !registerServer_ || !unregisterServer_) {
    error_ = file.string() + " lacks one of the four plug-in exports";
    dlclose(handle_);
    handle_ = nullptr;
  }
}

PluginLibrary::~PluginLibrary() {
  if (handle_) dlclose(handle_);
}

HRESULT PluginLibrary::getClassObject(const com::Guid& clsid, const com::Guid& iid, void** out) const {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  if (!getClassObject_) return com::E_UNEXPECTED;
  return getClassObject_(clsid, iid, out);
}

com::ComPtr<com::IUnknown> PluginLibrary::create(const com::Guid& clsid) const {
  com::ComPtr<com::IClassFactory> factory;
  if (com::failed(getClassObject(clsid, com::IClassFactory::kIid, factory.put())) || !factory) return nullptr;
  com::ComPtr<com::IUnknown> object;
  if (com::failed(factory->CreateInstance(nullptr, com::IUnknown::kIid, object.put()))) return nullptr;
  return object;
}

HRESULT PluginLibrary::canUnloadNow() const { return canUnloadNow_ ? canUnloadNow_() : com::E_UNEXPECTED; }

HRESULT PluginLibrary::registerServer() const {
  return registerServer_ ? registerServer_() : com::E_UNEXPECTED;
}

HRESULT PluginLibrary::unregisterServer() const {
  return unregisterServer_ ? unregisterServer_() : com::E_UNEXPECTED;
}

com::ComPtr<browser::IResourceReader> PluginLibrary::resourceReader() const {
  com::ComPtr<browser::IResourceReader> reader;
  if (com::failed(
          getClassObject(browser::kResourceReaderClassId, browser::IResourceReader::kIid, reader.put()))) {
    return nullptr;
  }
  return reader;
}

}  // namespace vindara::testing::browser
