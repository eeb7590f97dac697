// A page from a plug-in client on loopback for a site the service has no template for: the
// engine asks the main window, the question popup shows, and the user's "Yes" sends the plug-in
// its 7-byte reply, "No" nothing. The whole engine runs, against a service stub.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../../engine/listener/ListenerFixture.h"
#include "../MainFrameFixture.h"
#include "EventPump.h"
#include "ScriptedModalHost.h"
#include "ServiceEndpoint.h"
#include "SoapStubServer.h"
#include "TempFolder.h"
#include "Ui/frame/VdraGuiWindowSide.h"
#include "Ui/popups/VdraQuestionPopup.h"
#include "Util/VdWireFormat.h"
#include "engine/listener/VdraCollectorTask.h"
#include "engine/startup/VdraEngineStartup.h"
#include "platform/core/Paths.h"
#include "platform/ui/Button.h"

namespace {

using testing_support::SoapStubServer;

const char kPage[] =
    "http://shop.example/phones/x.html\n<body><div><h1>Super Phone</h1><span>$1,299.00</span></div></body>";

using testing_support::pumpUntil;

// The engine's tasks against a service that knows no template, the frame and the window side.
class CaptureQuestionLoopback : public ui_test::MainFrameTest {
 protected:
  CaptureQuestionLoopback() : MainFrameTest(true, false) {}

  void SetUp() override {
    testing_support::writeFile(platform::installRoot() / "detector_keywords.ini",
                               "[detector_port]\nport=0\n[keys]\nmatch=0\nnumber=0\n");
    Vdra::createEngineTasks();
    MainFrameTest::SetUp();
    engine_test::setSession("session-1");
    Vdra::captureEnabled = true;
    side = std::make_unique<VdraGuiWindowSide>([] {});
    side->attach(*frame);
    Vdra::mainWindow = side.get();
    Vdra::VdraTask::startAll();
  }
  void TearDown() override {
    frame->ReleasePopups();
    Vdra::shutdownEngine();
    Vdra::mainWindow = nullptr;
    side.reset();
    MainFrameTest::TearDown();
  }

  std::uint16_t port() {
    return static_cast<Vdra::VdraCollectorTask*>(Vdra::VdraTask::find("Collector"))->handler()->listenPort();
  }
  // Sends the page and waits for its question on the popup.
  bool pageAsked(listener_test::PluginClient& plugin, std::uint16_t number) {
    plugin.sendMessage("PAGE", number, kPage);
    return pumpUntil([&] { return frame->questionPopup()->answers().context() != nullptr; });
  }

  // The user's click on the question popup's button `id`, which reads `text`.
  void clickButton(int id, const std::string& text) {
    auto& button = testing_support::control<platform::ui::Button>(*frame->questionPopup(), id);
    EXPECT_EQ(button.text(), text);
    button.click();
  }

  SoapStubServer service{[](const SoapStubServer::Call& call) {
    if (call.operation == "getTemplateByURL") {
      return SoapStubServer::response(
          "getTemplateByURL", "<getTemplateByURLResult>0</getTemplateByURLResult><Results></Results>");
    }
    return std::string();
  }};
  testing_support::ScopedEndpoint endpoint{service.endpoint()};
  std::unique_ptr<VdraGuiWindowSide> side;
};

TEST_F(CaptureQuestionLoopback, YesSendsThePluginItsReplyAndNoSendsNothing) {
  listener_test::PluginClient plugin(port());
  ASSERT_TRUE(plugin.connected());
  ASSERT_EQ(plugin.read(Vdra::kWireGreeting.size()), Vdra::kWireGreeting);

  ASSERT_TRUE(pageAsked(plugin, 0x0102)) << traceText();
  EXPECT_EQ(frame->questionPopup()->answers().event(), "TEMPLATE_GENERATION");
  clickButton(platform::ui::result::kCancel, "No");
  EXPECT_EQ(frame->questionPopup()->answers().context(), nullptr);

  ASSERT_TRUE(pageAsked(plugin, 0x0103));
  clickButton(platform::ui::result::kOk, "Yes");
  // The first reply on the connection is the second page's: "No" sent none.
  EXPECT_EQ(plugin.read(Vdra::kWireReplySize), std::string("\x01\x00\x00\x00\x03\x01Y", 7));
}

}  // namespace
