#pragma once

#include <string_view>

namespace platform::html {
class Document;
}

// What two of the bar page's script functions do to its DOM, done natively so that tests of the
// bar can see their effect without a script engine: set_buttons (toggles capture mode: the
// Capture, Cancel and Save buttons' pictures, disabled state and cursor) and clearFields (empties
// the capture form; the Tags field shows its example again). The page's own script is checked
// against a real browser elsewhere. Used on the browser window's thread.
namespace vindara::testing::browser {

// Runs the function `name` on `dom` with the script's `mapped` state; false for another name.
bool runBarPageFunction(std::string_view name, platform::html::Document& dom, bool& mapped);

}  // namespace vindara::testing::browser
