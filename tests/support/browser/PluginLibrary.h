#pragma once

#include <filesystem>
#include <string>

#include "platform/browser/PluginModule.h"
#include "platform/browser/ResourceReader.h"
#include "platform/com/ComPtr.h"

// A plug-in library loaded as a browser loads it, for the test host and the module's tests: its
// four exports, its class objects and its resource reader. Loading fails plainly (a message in error()) when
// the file or an export is missing. The library stays loaded while this object lives. Any thread.
namespace vindara::testing::browser {

class PluginLibrary {
 public:
  explicit PluginLibrary(const std::filesystem::path& file);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }
  // The file name res:// addresses name the library by.
  const std::string& fileName() const { return fileName_; }

  platform::com::HRESULT getClassObject(const platform::com::Guid& clsid, const platform::com::Guid& iid,
                                        void** out) const;
  // A new object of class `clsid` through its class object; null when the library lacks it.
  platform::com::ComPtr<platform::com::IUnknown> create(const platform::com::Guid& clsid) const;
  platform::com::HRESULT canUnloadNow() const;
  platform::com::HRESULT registerServer() const;
  platform::com::HRESULT unregisterServer() const;
  // The library's resource reader; null when it hands none.
  platform::com::ComPtr<platform::browser::IResourceReader> resourceReader() const;

 private:
  void* handle_ = nullptr;
  std::string error_;
  std::string fileName_;
  platform::browser::DllGetClassObjectFunction getClassObject_ = nullptr;
  platform::browser::DllCanUnloadNowFunction canUnloadNow_ = nullptr;
  platform::browser::DllRegisterServerFunction registerServer_ = nullptr;
  platform::browser::DllUnregisterServerFunction unregisterServer_ = nullptr;
};

}  // namespace vindara::testing::browser
