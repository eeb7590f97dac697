#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/TestBrowser.h"
#include "browser/TestScript.h"

// Runs the steps of a test script (TestScript.h) in one window of the test host, the way a user
// and the browser would do them: the bar page's buttons, fields and lists through their own
// handlers, the visited page through the mouse. Made and used by one thread (the program's main
// thread); the window does the work on its own thread.
namespace vindara::testing::browser {

struct StepFailure {
  int line = 0;  // 0: every step ran
  std::string step;
  std::string why;
};

class ScriptRunner {
 public:
  explicit ScriptRunner(TestBrowser& window) : window_(window) {}

  // Runs `steps` in order and stops at the first that fails.
  StepFailure run(const std::vector<ScriptStep>& steps);

 private:
  // The reason the step failed; empty when it did what it says.
  std::string runStep(const ScriptStep& step);
  std::string wait(const ScriptStep& step);
  std::string call(const std::string& function, const std::vector<platform::com::Variant>& args);
  std::string drag(const std::string& selector, const std::string& field);
  std::string type(const std::string& field, const std::string& text);
  std::string select(const std::string& list, const std::string& option);
  std::string click(const std::string& selector);
  std::string hover(const std::string& selector);
  // Runs the inline handler `attribute` ("onclick", ...) of a bar page element, as the page
  // does when the event reaches it.
  std::string runHandler(const std::string& id, const std::string& attribute);
  bool connected();

  TestBrowser& window_;
  std::uint64_t repliesSeen_ = 0;
};

}  // namespace vindara::testing::browser
