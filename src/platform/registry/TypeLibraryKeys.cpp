#include "platform/registry/TypeLibraryKeys.h"

#include <filesystem>

namespace platform::registry {
namespace {

constexpr std::string_view kDispatchMarshaller = "{00020424-0000-0000-C000-000000000046}";

std::string versionText(const com::TypeLibraryInfo& library) {
  return std::to_string(library.majorVersion) + "." + std::to_string(library.minorVersion);
}

}  // namespace

void registerTypeLibrary(Registry& registry, const com::TypeLibraryInfo& library,
                         const std::string& modulePath) {
  RegistryKey& root = registry[Hive::ClassesRoot];
  const std::string libid = library.libid.toString();
  const std::string version = versionText(library);
  if (RegistryKey* key = root.create("TypeLib\\" + libid + "\\" + version)) {
    key->setValue("", RegistryValue::text(std::string(library.helpString)));
    key->create("FLAGS")->setValue("", RegistryValue::text("0"));
    key->create("HELPDIR")->setValue(
        "", RegistryValue::text(std::filesystem::path(modulePath).parent_path().string()));
    key->create("0\\linux")->setValue("", RegistryValue::text(modulePath));
  }
  for (const com::InterfaceInfo& info : library.interfaces) {
    RegistryKey* key = root.create("Interface\\" + info.iid.toString());
    if (!key) continue;
    key->setValue("", RegistryValue::text(std::string(info.name)));
    key->create("ProxyStubClsid32")->setValue("", RegistryValue::text(std::string(kDispatchMarshaller)));
    RegistryKey* typeLib = key->create("TypeLib");
    typeLib->setValue("", RegistryValue::text(libid));
    typeLib->setValue("Version", RegistryValue::text(version));
  }
}

void unregisterTypeLibrary(Registry& registry, const com::TypeLibraryInfo& library) {
  RegistryKey& root = registry[Hive::ClassesRoot];
  const std::string libraryPath = "TypeLib\\" + library.libid.toString();
  root.remove(libraryPath + "\\" + versionText(library));
  if (const RegistryKey* key = root.find(libraryPath);
      key && key->subkeys().empty() && key->values().empty()) {
    root.remove(libraryPath);
  }
  for (const com::InterfaceInfo& info : library.interfaces) root.remove("Interface\\" + info.iid.toString());
}

}  // namespace platform::registry
