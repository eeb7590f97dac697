#include "browser/BarPageFunctions.h"

#include <string>
#include <vector>

#include "platform/html/HtmlAddress.h"
#include "platform/html/HtmlDocument.h"

namespace vindara::testing::browser {
namespace {

namespace com = platform::com;
using platform::html::Element;

constexpr std::string_view kEmptyImage = "/image/251";
constexpr std::string_view kTagExample = "e.g. use \"mp3 player\" as a tag for iPod";
constexpr std::string_view kNotConnected =
    "Vindara application is not runnning OR YOU ARE NOT LOGGED IN, please start the application OR LOG IN "
    "and then try";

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

std::string valueOf(platform::html::Document& dom, std::string_view id) {
  Element* field = dom.getElementById(id);
  return field ? field->value() : std::string();
}

void setButtons(platform::html::Document& dom, bool& mapped) {
  mapped = !mapped;
  setButton(dom, "create", mapped ? 254 : 255, !mapped);
  setButton(dom, "ret", mapped ? 257 : 256, mapped);
  setButton(dom, "submit1", mapped ? 259 : 258, mapped);
}

void clearFields(platform::html::Document& dom, BarPageState& state) {
  for (const char* id : {"map_pn", "map_pnp", "map_pd", "map_pdp", "map_pp", "map_ppp", "map_pt", "map_ptp",
                         "map_ps", "map_psp", "map_pr", "map_prp"}) {
    setField(dom, id, "");
  }
  if (Element* image = dom.getElementById("map_pimg")) image->setAttribute("src", kEmptyImage);
  for (const char* id :
       {"map_pimgp", "map_pc", "map_pcp", "map_pdi", "map_pdip", "map_po", "map_pop", "map_pw"}) {
    setField(dom, id, "");
  }
  setField(dom, "map_ptag", kTagExample);
  state.tagEmpty = true;
}

// window.external.<name>(args), or the property <name>; the result, empty when the call failed.
com::Variant callExternal(BarPage& page, std::string_view name, std::vector<com::Variant> args = {},
                          bool property = false) {
  com::Variant result;
  if (!page.external) return result;
  const std::string_view names[] = {name};
  com::DispId id = com::kDispIdUnknown;
  if (com::failed(page.external->GetIDsOfNames(com::Guid{}, names, &id))) return result;
  page.external->Invoke(id, com::Guid{}, property ? com::kInvokePropertyGet : com::kInvokeMethod, args,
                        &result);
  return result;
}

bool connected(BarPage& page) {
  callExternal(page, "connectCore");
  return callExternal(page, "ConnectToCore", {}, true).toInt32() == 1;
}

// The src of an image as the script reads it: the full address.
std::string sourceOf(BarPage& page, std::string_view id) {
  Element* image = page.dom.getElementById(id);
  const std::string* src = image ? image->attribute("src") : nullptr;
  if (!src) return {};
  std::string resolved = platform::html::resolveAddress(page.address, *src);
  return resolved.empty() ? *src : resolved;
}

// The list's selected option: the first one marked selected, else the first.
std::vector<Element*> optionsOf(Element* list) {
  std::vector<Element*> options;
  if (!list) return options;
  for (Element* child : list->children()) {
    if (child->hasTag("OPTION")) options.push_back(child);
  }
  return options;
}

int selectedIndex(Element* list) {
  const std::vector<Element*> options = optionsOf(list);
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i]->attribute("selected")) return static_cast<int>(i);
  }
  return 0;
}

void setSelectedIndex(Element* list, int index) {
  const std::vector<Element*> options = optionsOf(list);
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (static_cast<int>(i) == index) {
      options[i]->setAttribute("selected", "selected");
    } else {
      options[i]->removeAttribute("selected");
    }
  }
}

// The template text's records in the order the main program's intake reads them; false for a
// value the intake's separators would cut.
struct Record {
  const char* key;
  std::string value;
  bool mayHoldSeparators;
};

std::vector<Record> templateRecords(BarPage& page) {
  std::vector<Record> records;
  auto field = [&](const char* key, bool separators = false) {
    records.push_back({key, valueOf(page.dom, std::string("map_") + key), separators});
  };
  field("pn");
  field("pnp", true);
  field("pd");
  field("pdp", true);
  for (const char* key : {"pp", "ppp", "pt", "ptp", "ps", "psp", "pr", "prp"}) field(key);
  records.push_back({"pimg", sourceOf(page, "map_pimg"), false});
  for (const char* key : {"pimgp", "pc", "pcp", "pdi", "pdip", "po", "pop", "pw", "ptag"}) field(key);
  return records;
}

std::string saveRefusal(BarPage& page, BarPageState& state, const std::vector<Record>& records) {
  if (!connected(page)) return std::string(kNotConnected) + ".";
  if (valueOf(page.dom, "map_pn").empty()) return "Item cannot be empty";
  if (valueOf(page.dom, "map_pp").empty()) return "Price cannot be empty";
  if (state.tagEmpty || valueOf(page.dom, "map_ptag").empty()) {
    return "The 'Tags' field cannot be empty. Please enter a word or words that will help you when you want "
           "to "
           "search for or retrieve the information that you are saving. All words entered in the 'Tags' "
           "field "
           "can be searched for using the vindara search capability";
  }
  for (const Record& record : records) {
    if (!record.mayHoldSeparators && record.value.find_first_of("|^") != std::string::npos)
      return "The characters | and ^ cannot be saved. Please remove them from the fields and try again.";
  }
  return {};
}

void unmapping(BarPage& page, BarPageState& state) {
  if (!state.mapped) return;
  callExternal(page, "unmap_page");
  setButtons(page.dom, state.mapped);
}

void submitForm(BarPage& page, BarPageState& state, bool save) {
  std::string text;
  if (save) {
    const std::vector<Record> records = templateRecords(page);
    if (std::string refusal = saveRefusal(page, state, records); !refusal.empty()) {
      page.alert(refusal);
      return;
    }
    for (const Record& record : records)
      text += (text.empty() ? "" : "|") + std::string(record.key) + "^" + record.value;
  }
  clearFields(page.dom, state);
  unmapping(page, state);
  if (save) callExternal(page, "SendTmpl", {com::Variant(text)});
}

std::string textArgument(std::span<const com::Variant> args, std::size_t index) {
  return index < args.size() ? args[index].text() : std::string();
}

constexpr std::string_view kFunctions[] = {"set_buttons",   "clearFields", "mapping",  "unmapping",
                                           "endDrag",       "clearImage",  "clearTag", "submitForm",
                                           "searchVindara", "myCapture"};

}  // namespace

bool isBarPageFunction(std::string_view name) {
  for (std::string_view known : kFunctions) {
    if (known == name) return true;
  }
  return false;
}

bool runBarPageFunction(std::string_view name, std::span<const com::Variant> args, BarPage& page,
                        BarPageState& state) {
  platform::html::Document& dom = page.dom;
  if (name == "set_buttons") {
    setButtons(dom, state.mapped);
  } else if (name == "clearFields") {
    clearFields(dom, state);
  } else if (name == "mapping") {
    if (!state.mapped) {
      callExternal(page, "map_page");
      setButtons(dom, state.mapped);
    }
  } else if (name == "unmapping") {
    unmapping(page, state);
  } else if (name == "endDrag") {
    callExternal(page, "end_drag", {com::Variant(textArgument(args, 0))});
  } else if (name == "clearImage") {
    if (Element* image = dom.getElementById("map_pimg")) image->setAttribute("src", kEmptyImage);
    setField(dom, "map_pimgp", "");
  } else if (name == "clearTag") {
    if (state.mapped && state.tagEmpty) {
      setField(dom, "map_ptag", "");
      state.tagEmpty = false;
    }
  } else if (name == "submitForm") {
    submitForm(page, state, !args.empty() && args[0].toBool());
  } else if (name == "searchVindara") {
    const std::string keyword = valueOf(dom, "textfield");
    if (keyword.empty()) {
      page.alert("Please enter a keyword to search");
      return true;
    }
    if (connected(page)) {
      callExternal(page, "SearchVindara", {com::Variant(keyword), com::Variant(std::int32_t{0})});
    } else {
      page.alert(std::string(kNotConnected) + " search again");
    }
    setField(dom, "textfield", "");
  } else if (name == "myCapture") {
    Element* list = dom.getElementById("Select1");
    if (connected(page)) {
      callExternal(
          page, "SearchVindara",
          {com::Variant(valueOf(dom, "textfield")), com::Variant(std::int32_t{selectedIndex(list)})});
    } else {
      page.alert(std::string(kNotConnected) + " my capture again");
    }
    setField(dom, "textfield", "");
    setSelectedIndex(list, 0);
  } else {
    return false;
  }
  return true;
}

bool runBarPageFunction(std::string_view name, platform::html::Document& dom, bool& mapped) {
  if (name != "set_buttons" && name != "clearFields") return false;
  BarPage page{dom, {}, nullptr, [](const std::string&) {}};
  BarPageState state{mapped, true};
  runBarPageFunction(name, {}, page, state);
  mapped = state.mapped;
  return true;
}

}  // namespace vindara::testing::browser
