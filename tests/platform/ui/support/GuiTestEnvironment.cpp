// Linked into every test program that needs the toolkit: one application object for the whole
// program, made on the main thread before the first test (the offscreen platform, set by ctest
// and by this file, needs no display), and the fake tray icon in place of the desktop's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "TrayIconFake.h"
#include "platform/ui/Application.h"
#include "platform/ui/TrayIcon.h"

namespace {

class GuiTestEnvironment final : public testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app_ = std::make_unique<platform::ui::Application>(argc_, argv_);
    platform::ui::setTrayIconFactory([] { return std::make_unique<testing_support::TrayIconFake>(); });
  }
  void TearDown() override {
    platform::ui::setTrayIconFactory({});
    app_.reset();
  }

 private:
  int argc_ = 1;
  char name_[16] = "vindara-test";
  char* args_[2] = {name_, nullptr};
  char** argv_ = args_;
  std::unique_ptr<platform::ui::Application> app_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new GuiTestEnvironment);

}  // namespace
