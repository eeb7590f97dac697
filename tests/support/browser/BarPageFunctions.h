#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

namespace platform::html {
class Document;
}

// The bar page's script functions done natively, so that the test host runs the page without a
// script engine: set_buttons (toggles capture mode: the Capture, Cancel and Save buttons'
// pictures, disabled state and cursor), clearFields (empties the capture form; the Tags field
// shows its example again), and the functions the page's buttons, fields, search box and list
// call: mapping, unmapping, endDrag, clearImage, clearTag, submitForm, searchVindara and
// myCapture, which reach the bar through window.external as the script does. The page's own
// script is checked against a real browser elsewhere. Used on the browser window's thread.
namespace vindara::testing::browser {

// The script's variables.
struct BarPageState {
  bool mapped = false;   // the buttons are in capture mode
  bool tagEmpty = true;  // the Tags field holds its example text
};

// What the functions reach besides their state.
struct BarPage {
  platform::html::Document& dom;
  std::string address;                 // the page's own address, for src values the script reads
  platform::com::IDispatch* external;  // window.external; null: a page without the bar
  std::function<void(const std::string&)> alert;
};

// Whether runBarPageFunction runs the function `name`.
bool isBarPageFunction(std::string_view name);

// Runs the function `name` with the arguments the script passes; false for a function the host
// does not run.
bool runBarPageFunction(std::string_view name, std::span<const platform::com::Variant> args, BarPage& page,
                        BarPageState& state);
// The same for set_buttons and clearFields on a page alone (no window.external).
bool runBarPageFunction(std::string_view name, platform::html::Document& dom, bool& mapped);

}  // namespace vindara::testing::browser
