#include "plugin/capture/PageCapture.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/browser/Window.h"
#include "platform/html/HtmlAddress.h"

namespace vdrabar {
namespace {

namespace browser = platform::browser;
namespace com = platform::com;
using platform::html::Document;
using platform::html::Element;
using platform::html::Event;
using platform::html::Node;
using platform::html::NodeType;

// Our DOM upper-cases tag names, the highlight's too.
constexpr std::string_view kHighlightTag = "VINDARA";
constexpr std::string_view kHighlightMarkup =
    "<vindara onmouseover=\"this.style.backgroundColor='cyan'\" "
    "onmouseout=\"this.style.backgroundColor='lightblue'\" "
    "style='display: inline; background-color: lightblue; padding: 0px; margin: 0px; width: auto; "
    "height: auto'>";
constexpr std::string_view kPageDragBoxMarkup =
    "<div id='vindaraDragDrop' style='visibility: hidden; position: absolute; border: solid 1px; "
    "background-color: lightblue'>";
// The blank after "select" is a non-breaking space.
constexpr std::string_view kHintMarkup =
    "<b>Use CTRL Key and Left Button on your mouse to Select multiple items.</b><br><b>After you "
    "select\xC2\xA0lines of text, you can use the Right button of your mouse to access the "
    "quick-add-to-fields feature.</b><br>";
constexpr std::string_view kBarDragBoxId = "vindaraBarDragDrop";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kTooOldText = "the browser is too danm old!";
constexpr std::string_view kMessageCaption = "Vindara Bar";

// The field menu: its items in menu order, each with the field its command drops into.
struct FieldMenuEntry {
  std::uint32_t command;
  std::string_view text;
  std::string_view fieldId;
};
constexpr std::array<FieldMenuEntry, 10> kFieldMenu = {{
    {32768, "Item(Required)", "map_pn"},
    {32770, "Price(Required)", "map_pp"},
    {32769, "Description", "map_pd"},
    {32774, "Image", "map_pimg"},
    {32771, "Discount", "map_pdi"},
    {32772, "Tax", "map_pt"},
    {32773, "Shipping", "map_ps"},
    {32775, "Coupon", "map_pc"},
    {32776, "Review", "map_pr"},
    {32777, "Other", "map_po"},
}};

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool isElement(const Node& node, std::string_view upperCaseTag) {
  const Element* element = node.asElement();
  return element != nullptr && element->hasTag(upperCaseTag);
}

bool isHighlight(const Node& node) { return isElement(node, kHighlightTag); }

// Elements whose content a browser does not show as markup: their texts are not the page's
// visible text, and an element put among them would break a script, a style or a field.
bool keepsContentAsIs(const Element& element) {
  return isOneOf(element.tagName(),
                 {"SCRIPT", "STYLE", "TEXTAREA", "TITLE", "OPTION", "OPTGROUP", "SELECT", "NOSCRIPT", "XMP",
                  "IFRAME", "NOEMBED", "NOFRAMES", "PLAINTEXT", "TEMPLATE", "SVG", "MATH"});
}

// An INPUT's type as a browser reports it: letter case ignored, absent or unknown is "text".
bool isTextInput(const Element& input) {
  const std::string* type = input.attribute("type");
  if (type == nullptr) return true;
  std::string name = *type;
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return name == "text" ||
         !isOneOf(name, {"hidden", "search", "tel",      "url",   "email",          "password",
                         "date",   "month",  "week",     "time",  "datetime-local", "number",
                         "range",  "color",  "checkbox", "radio", "file",           "submit",
                         "image",  "reset",  "button"});
}

// Text that shows nothing is not highlighted: empty, white space only, or one no-break space.
bool showsNothing(const std::string& data) {
  return data == kNoBreakSpace || std::all_of(data.begin(), data.end(), [](char c) {
           return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
         });
}

// "|" and "^" separate the bar page's template records: an address carries them escaped.
std::string escapeSeparators(std::string_view address) {
  std::string out;
  out.reserve(address.size());
  for (char c : address) {
    if (c == '|') {
      out += "%7C";
    } else if (c == '^') {
      out += "%5E";
    } else {
      out += c;
    }
  }
  return out;
}

std::string withBlanksForNoBreakSpaces(std::string text) {
  for (std::size_t at = text.find(kNoBreakSpace); at != std::string::npos;
       at = text.find(kNoBreakSpace, at)) {
    text.replace(at, kNoBreakSpace.size(), " ");
  }
  return text;
}

// The name a sibling counts under in a path: a highlight counts as the node it wraps.
std::string_view countedName(const Node& node) {
  if (!isHighlight(node)) return node.nodeName();
  return node.childNodes().empty() ? std::string_view() : node.childNodes().front()->nodeName();
}

}  // namespace

com::DispId captureEventId(std::string_view eventType) {
  if (eventType == "contextmenu") return kDispIdContextMenu;
  if (eventType == "click") return kDispIdClick;
  if (eventType == "keydown") return kDispIdKeyDown;
  if (eventType == "mousemove") return kDispIdMouseMove;
  if (eventType == "mouseover") return kDispIdMouseOver;
  if (eventType == "dragstart") return kDispIdDragStart;
  return -1;
}

PageCapture::PageCapture(PageCaptureHost& host)
    : host_(host),
      sink_(std::make_shared<platform::html::EventHandler>([this](Event& event) {
        const com::DispId id = captureEventId(event.type);
        if (id != -1) {
          onEvent(id, &event);
        } else if (event.type == "mouseout") {
          hover(event, false);
        }
      })),
      mouseDownHandler_(std::make_shared<platform::html::EventHandler>(
          [this](Event& event) { onEvent(kDispIdHighlightMouseDown, &event); })) {}

PageCapture::~PageCapture() {
  if (capturing_) restore();
}

Document* PageCapture::page() const { return visited_ ? visited_->Dom() : nullptr; }

Document* PageCapture::barPage() const { return bar_ ? bar_->Dom() : nullptr; }

Element* PageCapture::barDragBox() const {
  Document* bar = barPage();
  return bar != nullptr ? bar->getElementById(kBarDragBoxId) : nullptr;
}

int PageCapture::mapPage() {
  if (capturing_) return 1;
  com::ComPtr<browser::IHtmlDocument> visited = host_.visitedDocument();
  if (!visited) return 1;
  Document& page = *visited->Dom();
  Element* body = page.body();
  if (body == nullptr || !body->hasTag("BODY")) return 1;
  std::unique_ptr<Element> dragBox = page.createElementFromMarkup(kPageDragBoxMarkup);
  std::unique_ptr<Element> highlight = page.createElementFromMarkup(kHighlightMarkup);
  if (!dragBox || !highlight) return 1;
  highlight_ = std::move(highlight);
  hint_ = page.parseFragment(kHintMarkup);

  visited_ = visited;
  bar_ = host_.barDocument();
  if (Document* bar = barPage()) barCookie_ = attachElementEvents(*bar);
  visitedCookie_ = attachElementEvents(page);
  std::string url;
  if (com::failed(visited_->GetUrl(&url))) url.clear();
  pageAddress_ = url;
  // A BASE element's address, as the page gives it, is what its relative addresses are read
  // against.
  if (Element* head = page.head()) {
    for (Element* child : head->children()) {
      const std::string* href = child->hasTag("BASE") ? child->attribute("href") : nullptr;
      if (href == nullptr) continue;
      if (std::string base = platform::html::resolveAddress(url, *href); !base.empty()) pageAddress_ = base;
      break;
    }
  }

  pageDragBox_ = static_cast<Element*>(body->appendChild(std::move(dragBox)));
  walk(*body);

  if (Document* bar = barPage()) {
    if (Element* website = bar->getElementById("map_pw")) website->setValue(escapeSeparators(url));
  }
  capturing_ = true;
  dragging_ = false;
  return 0;
}

// Breadth first over the element list, which grows as the walk goes.
void PageCapture::walk(Element& body) {
  elements_.push_back({&body, attachElementEvents(body)});
  for (std::size_t next = 0; next < elements_.size(); ++next) {
    Element& element = *elements_[next].node->asElement();
    if (keepsContentAsIs(element)) continue;
    const auto& children = element.childNodes();
    for (std::size_t i = 0; i < children.size(); ++i) {
      Node& child = *children[i];
      if (child.type() == NodeType::Text) {
        wrapNode(child);
        continue;
      }
      Element* childElement = child.asElement();
      if (childElement == nullptr || isHighlight(child)) continue;
      if (childElement->hasTag("INPUT") && !isTextInput(*childElement)) continue;
      elements_.push_back({childElement, attachElementEvents(*childElement)});
      if (childElement->hasTag("IMG") || childElement->hasTag("INPUT")) wrapNode(child);
    }
  }
}

bool PageCapture::wrapNode(Node& node) {
  if (!highlight_) return false;
  if (node.type() == NodeType::Text && showsNothing(static_cast<const platform::html::Text&>(node).data())) {
    return false;
  }
  Node* parent = node.parentNode();
  if (parent == nullptr) return false;
  std::unique_ptr<Node> copy = highlight_->cloneNode(false);
  Element* highlight = copy->asElement();
  highlight->setEventHandler("onmousedown", mouseDownHandler_);
  std::unique_ptr<Node> wrapped = parent->replaceChild(std::move(copy), &node);
  if (!wrapped) return false;
  highlight->appendChild(std::move(wrapped));
  wrappers_.push_back(highlight);
  return true;
}

std::uint32_t PageCapture::attachElementEvents(Node& element) { return element.registerEventSink(sink_); }

// What the highlight markup's own onmouseover and onmouseout do, as no page script runs them
// here: done by the element that holds the highlight, which hears the event first (an image
// or input inside a highlight hears it before).
void PageCapture::hover(const Event& event, bool over) {
  Node* target = event.target;
  if (target == nullptr) return;
  if (!isHighlight(*target)) target = target->parentNode();
  if (target == nullptr || !isHighlight(*target)) return;
  const std::string_view colour = over ? "cyan" : "lightblue";
  Element& highlight = *target->asElement();
  if (highlight.styleProperty("background-color") != colour)
    highlight.setStyleProperty("background-color", colour);
}

void PageCapture::detachElementEvents(Node& element, std::uint32_t cookie) {
  if (cookie != 0) element.unregisterEventSink(cookie);
}

int PageCapture::unmapPage() {
  if (!capturing_) return 0;
  if (!host_.visitedDocument()) {
    if (com::ComPtr<browser::IHostServices> services = host_.hostServices()) {
      int answer = 0;
      services->MessageBox(host_.barWindow(), kTooOldText, kMessageCaption, browser::kMbOk, &answer);
    }
    return 1;
  }
  restore();
  return 0;
}

// Undoes everything mapPage did to the page it captured, which this object still holds.
void PageCapture::restore() {
  if (Document* bar = barPage()) detachElementEvents(*bar, barCookie_);
  detachElementEvents(*page(), visitedCookie_);
  for (Element* highlight : wrappers_) {
    Node* parent = highlight->parentNode();
    if (parent == nullptr) continue;
    if (highlight->childNodes().empty()) {
      parent->removeChild(highlight);
    } else {
      parent->replaceChild(highlight->removeChild(highlight->childNodes().front().get()), highlight);
    }
  }
  wrappers_.clear();
  for (const Attached& attached : elements_) detachElementEvents(*attached.node, attached.cookie);
  elements_.clear();
  if (Node* parent = pageDragBox_->parentNode()) parent->removeChild(pageDragBox_);
  pageDragBox_ = nullptr;
  if (Element* box = barDragBox()) {
    clearDragBox(*box);
    setVisibility(*box, false);
  }
  // The selection's nodes belong to the page, which may go once released.
  selection_.clear();
  highlight_.reset();
  hint_.clear();
  visited_.reset();
  bar_.reset();
  visitedCookie_ = barCookie_ = 0;
  capturing_ = dragging_ = boxOnPage_ = false;
}

void PageCapture::cancelCapture() {
  if (!capturing_ || unmapPage() != 0) return;
  host_.callBarScript("clearFields");
  host_.callBarScript("set_buttons");
}

void PageCapture::selectNode(Node* node, bool ctrl) {
  if (!capturing_ || node == nullptr) return;
  if (isHighlight(*node)) {
    if (node->childNodes().empty()) return;
    node = node->childNodes().front().get();
  }
  if (node->ownerDocument() != page()) return;
  if (ctrl) {
    auto found = std::find(selection_.begin(), selection_.end(), node);
    if (found != selection_.end()) {
      selection_.erase(found);
    } else {
      selection_.push_back(node);
    }
  } else {
    selection_.assign(1, node);
  }
  if (selection_.empty()) {
    endDrag({});
    return;
  }
  fillDragBoxes();
  dragging_ = true;
  boxOnPage_ = true;
}

std::string PageCapture::imageAddress(const Element& image) const {
  const std::string* source = image.attribute("src");
  return source != nullptr ? platform::html::resolveAddress(pageAddress_, *source) : std::string();
}

std::string PageCapture::pieceOf(const Node& node) const {
  if (node.type() == NodeType::Text) return static_cast<const platform::html::Text&>(node).data();
  if (const Element* element = node.asElement()) {
    if (element->hasTag("INPUT")) return element->value();
    if (element->hasTag("IMG")) return imageAddress(*element);
  }
  return {};
}

// The selection goes into the boxes as text, a BR between pieces: no page markup reaches the
// bar page, and "<", "&" stand as they are.
void PageCapture::fillDragBoxes() {
  auto fill = [this](Element& box, Document& document, bool withHint) {
    box.setTextContent({});
    if (withHint) {
      for (const auto& node : hint_) box.appendChild(node->cloneNode(true));
    }
    for (std::size_t i = 0; i < selection_.size(); ++i) {
      if (i > 0) box.appendChild(document.createElement("br"));
      box.appendChild(document.createTextNode(pieceOf(*selection_[i])));
    }
  };
  fill(*pageDragBox_, *page(), true);
  if (Element* box = barDragBox()) fill(*box, *barPage(), false);
  setVisibility(*pageDragBox_, true);
}

void PageCapture::clearDragBox(Element& box) { box.setTextContent(kNoBreakSpace); }

void PageCapture::setVisibility(Element& box, bool visible) {
  box.setStyleProperty("visibility", visible ? "visible" : "hidden");
}

void PageCapture::positionDragBox(const Event& event, Element& box, const Document& document) {
  long left = event.clientX + 5L;
  long top = event.clientY + 5L;
  for (const Element* scrolled : {document.body(), document.documentElement()}) {
    if (scrolled == nullptr) continue;
    left += scrolled->scrollLeft();
    top += scrolled->scrollTop();
  }
  box.setStyleProperty("left", std::to_string(left) + "px");
  box.setStyleProperty("top", std::to_string(top) + "px");
}

void PageCapture::endDrag(std::string_view fieldId) {
  if (!dragging_) return;
  std::string text;
  for (std::size_t i = 0; i < selection_.size(); ++i) {
    if (i > 0) text += '\n';
    text += pieceOf(*selection_[i]);
  }
  text = withBlanksForNoBreakSpaces(std::move(text));
  if (Element* box = barDragBox()) {
    setVisibility(*box, false);
    clearDragBox(*box);
  }
  Document* bar = barPage();
  Element* field = bar != nullptr && !fieldId.empty() ? bar->getElementById(fieldId) : nullptr;
  if (field != nullptr && !text.empty()) dropInto(*field, fieldId, text);
  if (pageDragBox_ != nullptr) {
    setVisibility(*pageDragBox_, false);
    clearDragBox(*pageDragBox_);
  }
  selection_.clear();
  dragging_ = false;
}

void PageCapture::dropInto(Element& field, std::string_view fieldId, const std::string& text) {
  Document& bar = *barPage();
  const std::string pathId = std::string(fieldId) + "p";
  Element* pathField = bar.getElementById(pathId);
  if (fieldId == "map_pimg") {
    // The image field shows the last selected image that is fetched over the web; a selection
    // without one leaves the field and its path as they are.
    for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) {
      const Element* image = (*it)->asElement();
      if (image == nullptr || !image->hasTag("IMG")) continue;
      const std::string address = imageAddress(*image);
      const std::string scheme = platform::html::addressScheme(address);
      if (scheme != "http" && scheme != "https") continue;
      field.setAttribute("src", escapeSeparators(address));
      if (pathField != nullptr) pathField->setValue(elementPath(*image));
      return;
    }
    return;
  }
  if (!field.hasTag("INPUT") && !field.hasTag("TEXTAREA")) return;
  std::string value = field.value();
  if (!value.empty()) value += '\n';
  value += text;
  field.setValue(value);

  if (pathField == nullptr || selection_.empty()) return;
  if (pathId == "map_pnp" || pathId == "map_pdp") {
    const std::string separator = pathId == "map_pnp" ? "|pnp^" : "|pdp^";
    std::string paths = pathField->value();
    for (const Node* node : selection_) {
      if (!paths.empty()) paths += separator;
      paths += elementPath(*node);
    }
    pathField->setValue(paths);
  } else {
    pathField->setValue(elementPath(*selection_.back()));
  }
}

std::string PageCapture::elementPath(const Node& node) {
  const Node* current = &node;
  if (!isElement(node, "IMG") && !isElement(node, "INPUT")) current = node.parentNode();
  std::vector<std::string> steps;
  while (current != nullptr) {
    const Node* parent = current->parentNode();
    if (parent == nullptr) return {};
    if (isHighlight(*current)) {
      current = parent;
      continue;
    }
    const std::string_view name = current->nodeName();
    if (name.empty() || name.find_first_of("/[|^") != std::string_view::npos) return {};
    // A node inside a highlight stands at the highlight's place.
    const Node* place = current;
    if (isHighlight(*parent)) {
      place = parent;
      parent = parent->parentNode();
      if (parent == nullptr) return {};
    }
    std::size_t index = 1;
    for (const auto& sibling : parent->childNodes()) {
      if (sibling.get() == place) break;
      if (countedName(*sibling) == name) ++index;
    }
    steps.push_back(std::string(name) + "[" + std::to_string(index) + "]");
    if (name == "BODY") {
      std::string path;
      for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
      }
      return path;
    }
    current = parent;
  }
  return {};
}

void PageCapture::onFieldMenu(std::uint32_t command) {
  for (const FieldMenuEntry& entry : kFieldMenu) {
    if (entry.command == command) {
      endDrag(entry.fieldId);
      return;
    }
  }
  endDrag({});
}

com::HRESULT PageCapture::ShowContextMenu(std::uint32_t kind, const browser::Point& at,
                                          com::IUnknown* commandTarget, Element* source) {
  if (!capturing_) {
    com::ComPtr<browser::IHtmlDocument> visited = host_.visitedDocument();
    com::ComPtr<browser::IDocHostUIHandler> handler;
    if (visited && com::succeeded(visited->GetDefaultUIHandler(handler.receive())) && handler) {
      return handler->ShowContextMenu(kind, at, commandTarget, source);
    }
    return com::S_OK;
  }
  com::ComPtr<browser::IHostServices> services = host_.hostServices();
  if (!services) return com::S_FALSE;
  com::ComPtr<browser::IOleWindow> window = com::queryInterface<browser::IOleWindow>(commandTarget);
  browser::WindowId owner = 0;
  if (!window || com::failed(window->GetWindow(&owner))) return com::S_FALSE;
  std::vector<browser::MenuItem> items;
  for (const FieldMenuEntry& entry : kFieldMenu) {
    items.push_back({entry.command, std::string(entry.text), false, true});
  }
  std::uint32_t command = 0;
  if (com::failed(services->TrackPopupMenu(owner, at, items, &command))) command = 0;
  onFieldMenu(command);
  return com::S_OK;
}

void PageCapture::cancel(Event& event) {
  event.cancelBubble = true;
  event.returnValue = false;
}

bool PageCapture::onEvent(com::DispId id, Event* event) {
  if (!capturing_) return false;
  if (event == nullptr) event = page()->currentEvent();
  if (event == nullptr) return false;
  Node* target = event->target;
  // The element the event came from; text stands for the element that holds it.
  Element* source = nullptr;
  if (target != nullptr)
    source = target->asElement() != nullptr ? target->asElement() : target->parentElement();
  Document* sourceDocument = target != nullptr ? target->ownerDocument() : nullptr;

  switch (id) {
    case kDispIdHighlightMouseDown:
      if (event->button != 1) return false;
      positionDragBox(*event, *pageDragBox_, *page());
      selectNode(target, event->ctrlKey);
      cancel(*event);
      return true;
    case kDispIdContextMenu:
      if (dragging_) return false;
      if (source == nullptr || !(isHighlight(*source) || source->hasTag("IMG") || source->hasTag("INPUT"))) {
        cancel(*event);
        return true;
      }
      // Only the visited page's nodes are selected: a field of the bar page keeps its own menu.
      if (sourceDocument != page()) return false;
      positionDragBox(*event, *pageDragBox_, *page());
      selectNode(source, false);
      return false;
    case kDispIdClick:
    case kDispIdDragStart:
      cancel(*event);
      return true;
    case kDispIdMouseOver:
      event->cancelBubble = true;
      hover(*event, true);
      if (!dragging_) return true;
      if (Element* barBox = barDragBox(); barBox != nullptr && sourceDocument == barPage()) {
        if (boxOnPage_) {
          positionDragBox(*event, *barBox, *barPage());
          setVisibility(*pageDragBox_, false);
          setVisibility(*barBox, true);
          boxOnPage_ = false;
        }
      } else if (sourceDocument == page() && !boxOnPage_) {
        boxOnPage_ = true;
        positionDragBox(*event, *pageDragBox_, *page());
        setVisibility(*pageDragBox_, true);
        if (barBox != nullptr) setVisibility(*barBox, false);
      }
      return true;
    case kDispIdMouseMove:
      event->cancelBubble = true;
      if (!dragging_) return true;
      if (boxOnPage_) {
        positionDragBox(*event, *pageDragBox_, *page());
      } else if (Element* barBox = barDragBox()) {
        positionDragBox(*event, *barBox, *barPage());
      }
      return true;
    case kDispIdKeyDown:
      if (dragging_ && event->keyCode == 27) endDrag({});
      return false;
    default:
      return false;
  }
}

}  // namespace vdrabar
