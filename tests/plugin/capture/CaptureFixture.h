#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "browser/HostDocument.h"
#include "browser/Recorder.h"
#include "platform/browser/HostServices.h"
#include "platform/com/Object.h"
#include "platform/html/HtmlDocument.h"
#include "plugin/capture/PageCapture.h"

// A visited page and the bar page (the plug-in's own bar.html) as test-host documents, the
// host's message box and menu service, and one PageCapture working on them.
namespace vindara::testing::capture {

namespace com = platform::com;
namespace browser = platform::browser;
using platform::html::Document;
using platform::html::Element;
using platform::html::Event;
using platform::html::Node;
using testing::browser::HostDocument;
using testing::browser::Recorder;

// Records message boxes ("messagebox <caption>|<text>") and menus ("menu <x>,<y> <id>:<text>:<enabled>;...
// -> <command>"); menus answer from a queue, 0 (dismissed) when it is empty.
class FakeServices final : public com::Object<browser::IHostServices> {
 public:
  explicit FakeServices(std::shared_ptr<Recorder> record) : record_(std::move(record)) {}
  std::deque<std::uint32_t> menuAnswers;

  com::HRESULT MessageBox(browser::WindowId, std::string_view text, std::string_view caption, std::uint32_t,
                          int* answer) noexcept override;
  com::HRESULT TrackPopupMenu(browser::WindowId owner, browser::Point at,
                              std::span<const browser::MenuItem> items,
                              std::uint32_t* command) noexcept override;
  com::HRESULT RunDialog(browser::WindowId, const browser::DialogTemplate&, browser::IDialogHandler*,
                         browser::DialogResult*) noexcept override {
    return com::E_NOTIMPL;
  }

 private:
  std::shared_ptr<Recorder> record_;
};

class CaptureHost final : public vdrabar::PageCaptureHost {
 public:
  com::ComPtr<HostDocument> visited;
  com::ComPtr<HostDocument> bar;
  com::ComPtr<FakeServices> services;
  std::shared_ptr<Recorder> record = std::make_shared<Recorder>();

  com::ComPtr<browser::IHtmlDocument> visitedDocument() override {
    return com::ComPtr<browser::IHtmlDocument>(visited);
  }
  com::ComPtr<browser::IHtmlDocument> barDocument() override {
    return com::ComPtr<browser::IHtmlDocument>(bar);
  }
  com::ComPtr<browser::IHostServices> hostServices() override {
    return com::ComPtr<browser::IHostServices>(services);
  }
  browser::WindowId barWindow() override { return 7; }
  void callBarScript(std::string_view name) override { record->add("script " + std::string(name)); }
};

// The page address every fixture page is visited at.
inline constexpr const char* kPageUrl = "http://shop.example/goods/item.html?a=1|2^3";

class CaptureTest : public ::testing::Test {
 protected:
  CaptureTest();
  ~CaptureTest() override;

  // Shows `bodyHtml` as the visited page (a whole page when it starts with "<!").
  void visit(const std::string& html, const std::string& url = kPageUrl);
  Document& page() { return *host.visited->Dom(); }
  Document& barPage() { return *host.bar->Dom(); }
  Element& pageById(const std::string& id);
  Element& barById(const std::string& id);
  // The highlight around the first text child of element `id` (or around the element itself).
  Element& highlightIn(const std::string& id);
  Element& highlightAround(const std::string& id);
  std::string bodyHtml() { return page().body()->outerHtml(); }

  // Sends a user action to `target` as the host's hit test would; returns the event's
  // returnValue (false: default action suppressed).
  bool dispatch(Node& target, const std::string& type, int button = 0, bool ctrl = false, int x = 0,
                int y = 0, int keyCode = 0);
  // A left press on `target` (a highlight), with CTRL when asked.
  void press(Node& target, bool ctrl = false) { dispatch(target, "mousedown", 1, ctrl, 10, 20); }

  CaptureHost host;
  std::unique_ptr<vdrabar::PageCapture> capture;
};

}  // namespace vindara::testing::capture
