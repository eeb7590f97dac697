#include "browser/BarPageFunctions.h"

#include <string>

#include "platform/html/HtmlDocument.h"

namespace vindara::testing::browser {
namespace {

using platform::html::Element;

void setButton(platform::html::Document& dom, std::string_view id, int picture, bool active) {
  Element* button = dom.getElementById(id);
  if (!button) return;
  button->setAttribute("src", "/image/" + std::to_string(picture));
  if (active) {
    button->removeAttribute("disabled");
  } else {
    button->setAttribute("disabled", "disabled");
  }
  button->setStyleProperty("cursor", active ? "pointer" : "default");
}

void setField(platform::html::Document& dom, std::string_view id, std::string_view value) {
  if (Element* field = dom.getElementById(id)) field->setValue(value);
}

}  // namespace

bool runBarPageFunction(std::string_view name, platform::html::Document& dom, bool& mapped) {
  if (name == "set_buttons") {
    mapped = !mapped;
    setButton(dom, "create", mapped ? 254 : 255, !mapped);
    setButton(dom, "ret", mapped ? 257 : 256, mapped);
    setButton(dom, "submit1", mapped ? 259 : 258, mapped);
    return true;
  }
  if (name == "clearFields") {
    for (const char* id : {"map_pn", "map_pnp", "map_pd", "map_pdp", "map_pp", "map_ppp", "map_pt", "map_ptp",
                           "map_ps", "map_psp", "map_pr", "map_prp"}) {
      setField(dom, id, "");
    }
    if (Element* image = dom.getElementById("map_pimg")) image->setAttribute("src", "/image/251");
    for (const char* id :
         {"map_pimgp", "map_pc", "map_pcp", "map_pdi", "map_pdip", "map_po", "map_pop", "map_pw"}) {
      setField(dom, id, "");
    }
    setField(dom, "map_ptag", "e.g. use \"mp3 player\" as a tag for iPod");
    return true;
  }
  return false;
}

}  // namespace vindara::testing::browser
