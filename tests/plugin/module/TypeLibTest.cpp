#include <gtest/gtest.h>

#include "plugin/module/ModuleInfo.h"
#include "plugin/module/TypeLib.h"

namespace {

using namespace platform::com;

TEST(TypeLib, ScriptNamesResolveWithoutRegardToCase) {
  struct Case {
    std::string_view name;
    HRESULT result;
    DispId id;
  };
  const Case kCases[] = {
      {"ConnectToCore", S_OK, 7},
      {"sendtmpl", S_OK, 1},
      {"SENDTMPL", S_OK, 1},
      {"connectcore", S_OK, 8},
      {"maindoc", S_OK, 2},
      {"SearchVindara", S_OK, 9},
      {"map_page", S_OK, 4},
      {"ConnectTo", DISP_E_UNKNOWNNAME, kDispIdUnknown},
      {"nothing", DISP_E_UNKNOWNNAME, kDispIdUnknown},
  };
  const InterfaceInfo& uiObj = vdrabar::interfaceInfo(vdrabar::IUIObj::kIid);
  for (const Case& c : kCases) {
    DispId id = 0;
    const std::string_view names[] = {c.name};
    EXPECT_EQ(uiObj.idsOfNames(kNullGuid, names, &id), c.result) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
  }
}

TEST(TypeLib, LibraryClassesAndInterfaces) {
  const TypeLibraryInfo& library = vdrabar::typeLibrary();
  EXPECT_EQ(library.name, "IEVDRABARLib");
  EXPECT_EQ(library.helpString, "IEVdraBar 1.0 Type Library");
  ASSERT_NE(library.findClass("bhoobj"), nullptr);
  EXPECT_EQ(library.findClass("BHOObj")->helpString, "BHOObj Class");
  EXPECT_EQ(library.findInterface("ihtmlctrl")->iid, vdrabar::IHTMLCtrl::kIid);
  EXPECT_EQ(library.findInterface(vdrabar::IBHOObj::kIid)->members.size(), 0u);
  EXPECT_EQ(library.findInterface(vdrabar::IUIObj::kIid)->members.size(), 9u);
}

TEST(ModuleInfo, TheShellIsRecognisedInAnyLetterCase) {
  struct Case {
    const char* path;
    bool shell;
  };
  const Case kCases[] = {
      {"C:\\WINDOWS\\Explorer.EXE", true}, {"/opt/wine/explorer.exe", true},
      {"/tmp/EXPLORER.EXE.bak", true},     {"C:\\Program Files\\Internet Explorer\\iexplore.exe", false},
      {"/usr/bin/explorer", false},        {"", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(vdrabar::isShellHost(c.path), c.shell) << c.path;
}

}  // namespace
