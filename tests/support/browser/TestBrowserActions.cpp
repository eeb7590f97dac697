// The user's mouse and keys on the pages of one test browser window.
#include <vector>

#include "browser/PageSelector.h"
#include "browser/TestBrowser.h"
#include "platform/html/HtmlDocument.h"

namespace vindara::testing::browser {

using com::HRESULT;
using platform::html::Document;
using platform::html::Element;
using platform::html::Event;
using platform::html::Node;
using platform::html::NodeType;

namespace {

bool showsSomething(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f") != std::string::npos;
}

// The element that holds the first text below `root` that shows something, or null.
Element* holderOfFirstText(Element& root) {
  std::vector<Node*> pending{&root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (node->type() == NodeType::Text && showsSomething(static_cast<platform::html::Text*>(node)->data())) {
      return node->parentElement();
    }
    const auto& children = node->childNodes();
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
  }
  return nullptr;
}

// What a click on `target` does by default: the line to record, or empty.
std::string defaultActionOfClick(Node* target) {
  for (Element* element = target ? target->asElement() : nullptr; element;
       element = element->parentElement()) {
    if (element->hasTag("A")) {
      if (const std::string* href = element->attribute("href")) return "action follow " + *href;
    }
    const std::string* type = element->attribute("type");
    const bool submits = (element->hasTag("INPUT") && type && (*type == "submit" || *type == "image")) ||
                         (element->hasTag("BUTTON") && (!type || *type == "submit"));
    if (!submits) continue;
    for (Element* form = element->parentElement(); form; form = form->parentElement()) {
      if (!form->hasTag("FORM")) continue;
      const std::string* action = form->attribute("action");
      return "action submit " + (action ? *action : std::string());
    }
    return {};
  }
  return {};
}

}  // namespace

com::ComPtr<HostDocument> TestBrowser::document(Pane pane) {
  if (pane == Pane::Page) return top_->document();
  if (!controls_.empty() && controls_.back()->browser()) return controls_.back()->browser()->document();
  return nullptr;
}

Document* TestBrowser::dom(Pane pane) {
  com::ComPtr<HostDocument> shown = document(pane);
  return shown ? shown->Dom() : nullptr;
}

bool TestBrowser::fire(const Hit& hit, const std::string& type, browser::Point at, int button, bool ctrl,
                       int keyCode, Node** target) {
  Document* document = dom(hit.pane);
  if (!document) return false;
  Element* element =
      hit.selector.empty() ? document->getElementById(hit.id) : findElement(*document, hit.selector);
  if (element && hit.onText) element = holderOfFirstText(*element);
  if (!element) return false;
  if (target) *target = element;
  Event event;
  event.type = type;
  event.target = element;
  event.clientX = at.x;
  event.clientY = at.y;
  event.button = button;
  event.ctrlKey = ctrl;
  event.keyCode = keyCode;
  return document->dispatchEvent(event);
}

bool TestBrowser::leftClick(const Hit& hit, browser::Point at, bool ctrl) {
  bool found = false;
  thread_.call([&] {
    Node* target = nullptr;
    fire(hit, "mousedown", at, 1, ctrl, 0, &target);
    found = target != nullptr;
    if (!found) return;
    // A handler may have changed the page: the release and the click go where the hit test
    // finds them now.
    fire(hit, "mouseup", at, 1, ctrl);
    Node* clicked = nullptr;
    if (!fire(hit, "click", at, 1, ctrl, 0, &clicked) || !clicked) return;
    if (std::string action = defaultActionOfClick(clicked); !action.empty()) record_->add(std::move(action));
  });
  return found;
}

HRESULT TestBrowser::rightClick(const Hit& hit, browser::Point at) {
  HRESULT result = com::E_FAIL;
  thread_.call([&] {
    fire(hit, "mousedown", at, 2);
    fire(hit, "mouseup", at, 2);
    Node* source = nullptr;
    if (!fire(hit, "contextmenu", at, 2, false, 0, &source)) {
      if (source) {
        record_->add("action no menu");
        result = com::S_OK;
      }
      return;
    }
    if (hit.pane != Pane::Page) {
      result = com::S_FALSE;  // the bar page shows the browser's own menu
      return;
    }
    com::ComPtr<HostDocument> document = top_->document();
    com::ComPtr<browser::IOleCommandTarget> commandTarget(document->defaultHandler().get());
    result = document->uiHandler()->ShowContextMenu(browser::kContextMenuDefault, at, commandTarget.get(),
                                                    source->asElement());
  });
  return result;
}

bool TestBrowser::moveMouse(const Hit& hit, browser::Point at) {
  bool found = false;
  thread_.call([&] {
    Node* target = nullptr;
    fire(hit, "mouseover", at, 0, false, 0, &target);
    found = target != nullptr;
    fire(hit, "mousemove", at);
  });
  return found;
}

bool TestBrowser::keyDown(Pane pane, int keyCode) {
  bool handled = true;
  thread_.call([&] {
    Document* document = dom(pane);
    if (!document || !document->body()) return;
    Event event;
    event.type = "keydown";
    event.target = document->body();
    event.keyCode = keyCode;
    handled = document->dispatchEvent(event);
  });
  return handled;
}

void TestBrowser::scroll(Pane pane, long rootLeft, long rootTop, long bodyLeft, long bodyTop) {
  thread_.call([&] {
    Document* document = dom(pane);
    if (!document) return;
    if (Element* root = document->documentElement()) {
      root->setScrollLeft(rootLeft);
      root->setScrollTop(rootTop);
    }
    if (Element* body = document->body()) {
      body->setScrollLeft(bodyLeft);
      body->setScrollTop(bodyTop);
    }
  });
}

}  // namespace vindara::testing::browser
