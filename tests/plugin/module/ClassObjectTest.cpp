// The library loaded as a browser loads it: class objects, the unload check, the helper object
// with an in-test site, and the refusal to work inside the desktop shell.
#include <gtest/gtest.h>

#include <vector>

#include "ProgramRun.h"
#include "TempFolder.h"
#include "browser/PluginLibrary.h"
#include "platform/browser/ObjectWithSite.h"
#include "platform/browser/PluginModule.h"
#include "platform/browser/ResourceReader.h"
#include "platform/browser/WebBrowser.h"
#include "platform/com/ClassFactory.h"
#include "platform/core/Paths.h"
#include "plugin/module/TypeLib.h"

namespace {

using namespace platform::com;
using platform::browser::IObjectWithSite;
using platform::browser::IWebBrowser2;
using vindara::testing::browser::PluginLibrary;

struct BarCall {
  std::string clsid;
  bool show;
};

// A browser window's site that records ShowBrowserBar.
class RecordingBrowser final : public Object<IWebBrowser2> {
 public:
  HRESULT GetIDsOfNames(const Guid&, std::span<const std::string_view>, DispId*) noexcept override {
    return E_NOTIMPL;
  }
  HRESULT Invoke(DispId, const Guid&, std::uint16_t, std::span<const Variant>, Variant*) noexcept override {
    return E_NOTIMPL;
  }
  HRESULT ShowBrowserBar(const Variant& clsid, const Variant& show, const Variant& size) noexcept override {
    EXPECT_EQ(clsid.type(), Variant::Type::Text);
    EXPECT_EQ(show.type(), Variant::Type::Boolean);
    EXPECT_TRUE(size.isEmpty());
    calls.push_back({clsid.text(), show.toBool()});
    return S_OK;
  }
  HRESULT GetDocument(platform::browser::IHtmlDocument**) noexcept override { return E_FAIL; }
  std::vector<BarCall> calls;

 private:
  friend class Object<IWebBrowser2>;
  RecordingBrowser() = default;
};

// A site that is not a browser window.
class BareSite final : public Object<IUnknown> {
  friend class Object<IUnknown>;
};

class LoadedPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.loaded()) << library_.error();
    std::filesystem::remove_all(platform::dataFolder());
  }

  ComPtr<IClassFactory> factoryOf(const Guid& clsid, HRESULT expected = S_OK) {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(library_.getClassObject(clsid, IClassFactory::kIid, factory.put()), expected)
        << clsid.toString();
    return factory;
  }

  ComPtr<IObjectWithSite> newHelper() {
    auto factory = factoryOf(vdrabar::kClsidBHOObj);
    ComPtr<IObjectWithSite> helper;
    if (factory) {
      EXPECT_EQ(factory->CreateInstance(nullptr, IObjectWithSite::kIid, helper.put()), S_OK);
    }
    return helper;
  }

  PluginLibrary library_{IEVDRABAR_LIBRARY};
};

TEST_F(LoadedPlugin, HelperAndBarHaveClassObjectsTheScriptObjectNone) {
  EXPECT_TRUE(factoryOf(vdrabar::kClsidBHOObj));
  EXPECT_TRUE(factoryOf(vdrabar::kClsidHTMLCtrl));
  // Only the bar makes its script object.
  EXPECT_FALSE(factoryOf(vdrabar::kClsidUIObj, CLASS_E_CLASSNOTAVAILABLE));
  EXPECT_FALSE(factoryOf(guidOf("{01234567-89AB-CDEF-0123-456789ABCDEF}"), CLASS_E_CLASSNOTAVAILABLE));

  auto factory = factoryOf(vdrabar::kClsidBHOObj);
  ASSERT_TRUE(factory);
  auto outer = Object<IUnknown>::create<BareSite>();
  void* out = nullptr;
  EXPECT_EQ(factory->CreateInstance(outer.get(), IUnknown::kIid, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  ComPtr<vdrabar::IBHOObj> helper;
  EXPECT_EQ(factory->CreateInstance(nullptr, vdrabar::IBHOObj::kIid, helper.put()), S_OK);
  EXPECT_TRUE(helper.as<IDispatch>());
  EXPECT_TRUE(helper.as<IObjectWithSite>());
}

TEST_F(LoadedPlugin, HandsTheHostItsResourceReader) {
  ComPtr<platform::browser::IResourceReader> reader;
  ASSERT_EQ(library_.getClassObject(platform::browser::kResourceReaderClassId,
                                    platform::browser::IResourceReader::kIid, reader.put()),
            S_OK);
  std::string page;
  EXPECT_EQ(reader->Read("HTML", "103", &page), S_OK);
  EXPECT_NE(page.find("<title>vindarra mapper</title>"), std::string::npos);
  std::string missing = "untouched";
  EXPECT_EQ(reader->Read("IMAGE", "9999", &missing), platform::browser::kResourceNotFound);
  EXPECT_EQ(reader->Read("HTML", "103", nullptr), E_POINTER);
}

TEST_F(LoadedPlugin, CanUnloadOnlyWhenNoObjectOrLockLives) {
  EXPECT_EQ(library_.canUnloadNow(), S_OK);
  auto helper = newHelper();
  ASSERT_TRUE(helper);
  EXPECT_EQ(library_.canUnloadNow(), S_FALSE);
  helper.reset();
  EXPECT_EQ(library_.canUnloadNow(), S_OK);

  auto factory = factoryOf(vdrabar::kClsidBHOObj);
  ASSERT_EQ(factory->LockServer(true), S_OK);
  factory.reset();
  EXPECT_EQ(library_.canUnloadNow(), S_FALSE);
  factory = factoryOf(vdrabar::kClsidBHOObj);
  ASSERT_EQ(factory->LockServer(false), S_OK);
  factory.reset();
  EXPECT_EQ(library_.canUnloadNow(), S_OK);
}

TEST_F(LoadedPlugin, HelperOpensTheBarAndClosesItWhenSwitchedOff) {
  struct Case {
    const char* file;
    std::vector<bool> shows;
  };
  const BarCall open{vdrabar::kClsidHTMLCtrlText, true};
  const Case kCases[] = {
      {nullptr, {true}},
      {"launchVal=1\r\n", {true}},
      {"default_open=1\r\n", {true}},
      {"default_open=1.0\r\n", {true}},
      {"default_open=0\r\n", {true, false}},
      {"default_open=2\r\n", {true, false}},
  };
  const auto config = platform::dataFolder() / "help_config.ini";
  for (const Case& c : kCases) {
    std::filesystem::remove(config);
    if (c.file) testing_support::writeFile(config, c.file);
    auto browser = Object<IWebBrowser2>::create<RecordingBrowser>();
    auto helper = newHelper();
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->SetSite(browser.get()), S_OK);
    std::vector<bool> shows;
    for (const BarCall& call : browser->calls) {
      EXPECT_EQ(call.clsid, "{3F0A9C21-7B44-4E1D-9A62-5C8E1B7D0A31}");
      shows.push_back(call.show);
    }
    EXPECT_EQ(shows, c.shows) << (c.file ? c.file : "no file");

    ComPtr<IWebBrowser2> stored;
    EXPECT_EQ(helper->GetSite(IWebBrowser2::kIid, stored.put()), S_OK);
    EXPECT_EQ(stored.get(), browser.get());
    EXPECT_EQ(helper->SetSite(nullptr), S_OK);
    EXPECT_EQ(browser->calls.size(), c.shows.size());  // a null site shows nothing
  }
}

TEST_F(LoadedPlugin, HelperOnANullSiteOrASiteWithoutBrowserDoesNothing) {
  auto helper = newHelper();
  ASSERT_TRUE(helper);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(helper->GetSite(IUnknown::kIid, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(helper->GetSite(IUnknown::kIid, nullptr), E_POINTER);
  EXPECT_EQ(helper->SetSite(nullptr), S_OK);

  auto site = Object<IUnknown>::create<BareSite>();
  EXPECT_EQ(helper->SetSite(site.get()), S_OK);
  ComPtr<IUnknown> stored;
  EXPECT_EQ(helper->GetSite(IUnknown::kIid, stored.put()), S_OK);
  EXPECT_EQ(stored.get(), static_cast<IUnknown*>(site.get()));
  ComPtr<IWebBrowser2> browser;
  EXPECT_EQ(helper->GetSite(IWebBrowser2::kIid, browser.put()), E_NOINTERFACE);
  stored.reset();
  helper.reset();
  EXPECT_EQ(site->AddRef(), 2u);  // the helper gave its reference back
  site->Release();
}

TEST(ShellHost, ACopyNamedExplorerGetsNoClassObjectAndCannotRegister) {
  testing_support::TempFolder temp;
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case kCases[] = {
      {"Explorer.EXE", "class object 80040111\nregister 80004005\n"},
      {"iexplore.exe", "class object 00000000\nregister 00000000\n"},
  };
  for (const Case& c : kCases) {
    const auto loader = temp / c.name;
    std::filesystem::copy_file(IEVDRABAR_LOADER, loader);
    std::vector<std::string> environment = testing_support::environmentWithout({"VINDARA_HOME"});
    environment.push_back("VINDARA_HOME=" + (temp / (std::string(c.name) + "-home")).string());
    const auto result =
        testing_support::runProgram(loader, {IEVDRABAR_LIBRARY}, temp / "out.txt", environment);
    EXPECT_EQ(result.exitCode, 0) << c.name;
    EXPECT_EQ(result.output, c.expected) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(temp / "Explorer.EXE-home/registry/HKEY_CLASSES_ROOT.keys"));
  EXPECT_TRUE(std::filesystem::exists(temp / "iexplore.exe-home/registry/HKEY_CLASSES_ROOT.keys"));
}

}  // namespace
