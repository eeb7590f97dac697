#pragma once

#include <dlfcn.h>
#include <link.h>

#include <set>
#include <string>

// Loads a plug-in library as a browser does (RTLD_NOW | RTLD_LOCAL) and keeps the libraries it
// pulled in loaded for the rest of the process: the toolkit's libraries hold allocations in their
// static data that are never freed, so unloading them with the plug-in would leave those as
// leaks. Only the plug-in's own code and data come and go with each load. Null when loading
// failed (dlerror() then says why).
namespace vindara::testing {

inline std::set<std::string> loadedObjectNames() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

inline void* loadPlugin(const char* file) {
  const std::set<std::string> before = loadedObjectNames();
  void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  link_map* plugin = nullptr;
  if (::dlinfo(handle, RTLD_DI_LINKMAP, &plugin) != 0 || plugin == nullptr) return handle;
  const std::string own = plugin->l_name;
  for (const std::string& name : loadedObjectNames()) {
    if (before.count(name) != 0 || name == own) continue;
    // A second reference, never released, that also marks the library as never to be unloaded.
    ::dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return handle;
}

}  // namespace vindara::testing
