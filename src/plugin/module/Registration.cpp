#include "plugin/module/Registration.h"

#include <vector>

#include "platform/registry/ComponentCategories.h"
#include "platform/registry/RegistrarScript.h"
#include "platform/registry/TypeLibraryKeys.h"
#include "platform/version/ModuleResources.h"
#include "plugin/module/ModuleInfo.h"
#include "plugin/module/TypeLib.h"

namespace vdrabar {
namespace {

using platform::com::HRESULT;
using platform::registry::Hive;
using platform::registry::RegistrarScript;
using platform::registry::Registry;

// The registry scripts in class-table order: HTMLCtrl, BHOObj, UIObj.
constexpr int kScriptIds[] = {104, 106, 105};

// The browser's cached lists of bars, per category, that must be rebuilt after registering.
constexpr const char* kCategoryCaches[] = {
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Discardable\\PostSetup\\Component "
    "Categories\\{00021493-0000-0000-C000-000000000046}",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Discardable\\PostSetup\\Component "
    "Categories\\{00021494-0000-0000-C000-000000000046}",
};

// The three scripts read with %MODULE%; SELFREG_E_CLASS when one is missing or malformed.
HRESULT loadScripts(const std::string& modulePath, std::vector<RegistrarScript>& scripts) {
  const RegistrarScript::Replacements replacements = {{"MODULE", modulePath}};
  for (const int id : kScriptIds) {
    const auto text = platform::findResource(ownResources(), "REGISTRY", id);
    if (!text) return platform::com::SELFREG_E_CLASS;
    auto script = RegistrarScript::parse(*text, replacements);
    if (!script) return platform::com::SELFREG_E_CLASS;
    scripts.push_back(std::move(*script));
  }
  return platform::com::S_OK;
}

}  // namespace

HRESULT registerServer(const platform::registry::RegistryStore& store, const std::string& modulePath) {
  std::vector<RegistrarScript> scripts;
  if (const HRESULT loaded = loadScripts(modulePath, scripts); platform::com::failed(loaded)) return loaded;
  const platform::com::Guid categories[] = {kCatIdVerticalBars};
  HRESULT categoryResult = platform::com::S_OK;
  const HRESULT saved = store.update([&](Registry& registry) {
    for (const RegistrarScript& script : scripts) script.registerIn(registry);
    platform::registry::registerTypeLibrary(registry, typeLibrary(), modulePath);
    // The category's failure is reported, but the scripts' keys stay, as they would have been
    // written before the categories manager ran.
    categoryResult = platform::registry::ComponentCategories(registry).registerClassImplCategories(
        kClsidHTMLCtrl, categories);
    for (const char* cache : kCategoryCaches) {
      if (auto* key = registry[Hive::CurrentUser].find(cache)) key->remove("Enum");
    }
    return platform::com::S_OK;
  });
  return platform::com::failed(saved) ? saved : categoryResult;
}

HRESULT unregisterServer(const platform::registry::RegistryStore& store, const std::string& modulePath) {
  std::vector<RegistrarScript> scripts;
  if (const HRESULT loaded = loadScripts(modulePath, scripts); platform::com::failed(loaded)) return loaded;
  const platform::com::Guid categories[] = {kCatIdVerticalBars};
  return store.update([&](Registry& registry) {
    platform::registry::ComponentCategories(registry).unRegisterClassImplCategories(kClsidHTMLCtrl,
                                                                                    categories);
    for (const RegistrarScript& script : scripts) script.unregisterIn(registry);
    platform::registry::unregisterTypeLibrary(registry, typeLibrary());
    return platform::com::S_OK;
  });
}

}  // namespace vdrabar
