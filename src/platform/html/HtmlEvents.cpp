// Event sinks, handler properties and dispatch from the target up its ancestors.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/html/HtmlDocument.h"
#include "platform/html/HtmlAscii.h"
#include "platform/html/HtmlNode.h"

namespace platform::html {

std::uint32_t Node::registerEventSink(EventHandler sink) {
  if (!sink) return 0;
  return registerEventSink(std::make_shared<EventHandler>(std::move(sink)));
}

std::uint32_t Node::registerEventSink(std::shared_ptr<EventHandler> sink) {
  if (!sink || !*sink) return 0;
  if (!listeners_) listeners_ = std::make_unique<Listeners>();
  if (listeners_->lastCookie == UINT32_MAX) return 0;  // cookies are never reused
  const std::uint32_t cookie = ++listeners_->lastCookie;
  listeners_->sinks.push_back({cookie, std::move(sink)});
  return cookie;
}

bool Node::unregisterEventSink(std::uint32_t cookie) {
  if (!listeners_ || cookie == 0) return false;
  auto& sinks = listeners_->sinks;
  auto it =
      std::find_if(sinks.begin(), sinks.end(), [cookie](const Sink& sink) { return sink.cookie == cookie; });
  if (it == sinks.end()) return false;
  sinks.erase(it);
  return true;
}

void Node::setEventHandler(std::string_view property, EventHandler handler) {
  setEventHandler(property, handler ? std::make_shared<EventHandler>(std::move(handler)) : nullptr);
}

void Node::setEventHandler(std::string_view property, std::shared_ptr<EventHandler> handler) {
  if (handler && !*handler) handler.reset();
  const std::string name = asciiLowerCase(property);
  if (!handler && !listeners_) return;
  if (!listeners_) listeners_ = std::make_unique<Listeners>();
  auto& handlers = listeners_->handlers;
  auto it = std::find_if(handlers.begin(), handlers.end(),
                         [&name](const auto& entry) { return entry.first == name; });
  if (!handler) {
    if (it != handlers.end()) handlers.erase(it);
  } else if (it != handlers.end()) {
    it->second = std::move(handler);
  } else {
    handlers.emplace_back(name, std::move(handler));
  }
}

bool Node::hasEventHandler(std::string_view property) const {
  if (!listeners_) return false;
  const std::string name = asciiLowerCase(property);
  return std::any_of(listeners_->handlers.begin(), listeners_->handlers.end(),
                     [&name](const auto& entry) { return entry.first == name; });
}

const std::shared_ptr<bool>& Node::lifeToken() {
  if (!alive_) alive_ = std::make_shared<bool>(true);
  return alive_;
}

void Node::deliver(Event& event) {
  if (!listeners_) return;
  // The handlers heard are those present when the node's turn comes; each is held while it runs,
  // so a handler may unregister itself or others. After each call the node may be gone.
  std::vector<std::shared_ptr<EventHandler>> heard;
  for (const auto& sink : listeners_->sinks) heard.push_back(sink.handler);
  const std::string property = "on" + asciiLowerCase(event.type);
  for (const auto& [name, handler] : listeners_->handlers) {
    if (name == property) heard.push_back(handler);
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
