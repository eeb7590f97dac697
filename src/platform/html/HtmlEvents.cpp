// Event sinks, handler properties and dispatch from the target up its ancestors.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/html/HtmlDocument.h"
#include "platform/html/detail/HtmlAscii.h"
#include "platform/html/detail/HtmlNode.h"

namespace platform::html {

std::uint32_t Node::registerEventSink(EventHandler sink) {
  if (!sink) return 0;
  return registerEventSink(std::make_shared<EventHandler>(std::move(sink)));
}

std::uint32_t Node::registerEventSink(std::shared_ptr<EventHandler> sink) {
  if (!sink || !*sink) return 0;
  if (lastCookie_ == UINT32_MAX) return 0;  // cookies are never reused
  const std::uint32_t cookie = ++lastCookie_;
  listeners_.push_back({cookie, std::string(), std::move(sink)});
  return cookie;
}

bool Node::unregisterEventSink(std::uint32_t cookie) {
  if (cookie == 0) return false;
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [cookie](const Listener& listener) { return listener.cookie == cookie; });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

void Node::setEventHandler(std::string_view property, EventHandler handler) {
  setEventHandler(property, handler ? std::make_shared<EventHandler>(std::move(handler)) : nullptr);
}

void Node::setEventHandler(std::string_view property, std::shared_ptr<EventHandler> handler) {
  if (handler && !*handler) handler.reset();
  if (!handler && listeners_.empty()) return;
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [property](const Listener& listener) {
    return listener.cookie == 0 && equalsIgnoringAsciiCase(listener.property, property);
  });
  if (!handler) {
    if (it != listeners_.end()) listeners_.erase(it);
  } else if (it != listeners_.end()) {
    it->handler = std::move(handler);
  } else {
    listeners_.push_back({0, asciiLowerCase(property), std::move(handler)});
  }
}

bool Node::hasEventHandler(std::string_view property) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [property](const Listener& listener) {
    return listener.cookie == 0 && equalsIgnoringAsciiCase(listener.property, property);
  });
}

const std::shared_ptr<bool>& Node::lifeToken() {
  if (!alive_) alive_ = std::make_shared<bool>(true);
  return alive_;
}

void Node::deliver(Event& event) {
  if (listeners_.empty()) return;
  // The handlers heard are those present when the node's turn comes; each is held while it runs,
  // so a handler may unregister itself or others. After each call the node may be gone.
  std::vector<std::shared_ptr<EventHandler>> heard;
  for (const Listener& listener : listeners_) {
    if (listener.cookie != 0) heard.push_back(listener.handler);
  }
  const std::string property = "on" + asciiLowerCase(event.type);
  for (const Listener& listener : listeners_) {
    if (listener.cookie == 0 && listener.property == property) heard.push_back(listener.handler);
  }
  const std::shared_ptr<bool> alive = lifeToken();
  for (const auto& handler : heard) {
    (*handler)(event);
    if (!*alive) return;
  }
}

bool Document::dispatchEvent(Event& event) {
  if (event.target == nullptr || event.target->ownerDocument() != this) return true;
  struct Stop {
    Node* node;
    std::shared_ptr<bool> alive;
  };
  std::vector<Stop> path;
  for (Node* node = event.target; node != nullptr; node = node->parent_) {
    path.push_back({node, node->lifeToken()});
  }
  Event* const outer = std::exchange(currentEvent_, &event);
  for (const Stop& stop : path) {
    if (event.cancelBubble) break;
    if (!*stop.alive) continue;
    stop.node->deliver(event);
  }
  currentEvent_ = outer;
  return event.returnValue;
}

}  // namespace platform::html
