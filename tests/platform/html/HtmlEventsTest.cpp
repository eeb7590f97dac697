// Events: sinks and handler properties, the way up the tree, cancelBubble and returnValue, the
// document's current event, and handlers that change the tree while an event is under way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/html/HtmlDocument.h"

namespace {

using platform::html::Document;
using platform::html::Element;
using platform::html::Event;
using platform::html::Node;

class HtmlEvents : public ::testing::Test {
 protected:
  std::unique_ptr<Document> document =
      Document::parse("<div id=outer><a id=link href=x>go <b id=in>here</b></a></div>");
  Element& outer = *document->getElementById("outer");
  Element& link = *document->getElementById("link");
  Element& inner = *document->getElementById("in");
  std::vector<std::string> heard;

  platform::html::EventHandler note(const std::string& who) {
    return [this, who](Event& event) { heard.push_back(who + ":" + event.type); };
  }
};

TEST_F(HtmlEvents, TheTargetHearsFirstThenItsAncestors) {
  outer.registerEventSink(note("outer"));
  const auto cookie = inner.registerEventSink(note("in"));
  EXPECT_NE(cookie, 0u);
  link.setEventHandler("onMouseDown", note("link.onmousedown"));
  link.registerEventSink(note("link"));
  document->registerEventSink(note("document"));
  // Text nodes are hit too; the event passes through their element.
  Event event{.type = "mousedown",
              .target = inner.childNodes().front().get(),
              .clientX = 5,
              .clientY = 7,
              .button = 1};
  EXPECT_TRUE(document->dispatchEvent(event));
  EXPECT_EQ(heard, (std::vector<std::string>{"in:mousedown", "link:mousedown", "link.onmousedown:mousedown",
                                             "outer:mousedown", "document:mousedown"}));
  // A handler property hears only its own type; an unregistered sink hears nothing.
  heard.clear();
  EXPECT_TRUE(inner.unregisterEventSink(cookie));
  EXPECT_FALSE(inner.unregisterEventSink(cookie));
  link.setEventHandler("onmousedown", nullptr);
  EXPECT_FALSE(link.hasEventHandler("onmousedown"));
  Event click{.type = "click", .target = &inner};
  document->dispatchEvent(click);
  EXPECT_EQ(heard, (std::vector<std::string>{"link:click", "outer:click", "document:click"}));
  EXPECT_EQ(inner.registerEventSink(nullptr), 0u);
}

TEST_F(HtmlEvents, OneSharedHandlerServesManyNodes) {
  auto shared = std::make_shared<platform::html::EventHandler>(note("shared"));
  const auto innerCookie = inner.registerEventSink(shared);
  outer.registerEventSink(shared);
  link.setEventHandler("onclick", shared);
  Event click{.type = "click", .target = &inner};
  document->dispatchEvent(click);
  EXPECT_EQ(heard, (std::vector<std::string>{"shared:click", "shared:click", "shared:click"}));
  // Unregistering on one node leaves the others; an empty shared handler registers nothing.
  heard.clear();
  EXPECT_TRUE(inner.unregisterEventSink(innerCookie));
  link.setEventHandler("onclick", std::make_shared<platform::html::EventHandler>());
  EXPECT_FALSE(link.hasEventHandler("onclick"));
  EXPECT_EQ(inner.registerEventSink(std::make_shared<platform::html::EventHandler>()), 0u);
  document->dispatchEvent(click);
  EXPECT_EQ(heard, (std::vector<std::string>{"shared:click"}));
}

TEST_F(HtmlEvents, CancelBubbleStopsAndReturnValueSuppressesTheDefault) {
  outer.registerEventSink(note("outer"));
  link.registerEventSink([](Event& event) {
    event.cancelBubble = true;
    event.returnValue = false;
  });
  Event click{.type = "click", .target = &inner, .button = 1, .ctrlKey = true};
  EXPECT_FALSE(document->dispatchEvent(click));
  EXPECT_TRUE(heard.empty());
  // A second sink on the same node still hears it; the ancestors do not.
  link.registerEventSink(note("link"));
  Event again{.type = "click", .target = &inner};
  EXPECT_FALSE(document->dispatchEvent(again));
  EXPECT_EQ(heard, std::vector<std::string>{"link:click"});
}

TEST_F(HtmlEvents, TheDocumentHoldsTheCurrentEvent) {
  const auto other = Document::parse("<p id=p>");
  EXPECT_EQ(document->currentEvent(), nullptr);
  Event* seen = nullptr;
  Event* seenNested = nullptr;
  Event* seenOther = nullptr;
  inner.registerEventSink([&](Event& event) {
    seen = document->currentEvent();
    seenOther = other->currentEvent();
    if (event.type == "keydown") {
      Event nested{.type = "click", .target = &outer};
      document->dispatchEvent(nested);
      EXPECT_EQ(document->currentEvent(), &event);
    } else {
      seenNested = document->currentEvent();
    }
  });
  outer.registerEventSink([&](Event& event) {
    if (event.type == "click") seenNested = document->currentEvent();
  });
  Event key{.type = "keydown", .target = &inner, .keyCode = 13};
  document->dispatchEvent(key);
  EXPECT_EQ(seen, &key);
  EXPECT_NE(seenNested, nullptr);
  EXPECT_NE(seenNested, &key);
  EXPECT_EQ(seenOther, nullptr);
  EXPECT_EQ(document->currentEvent(), nullptr);
  // A target from another document, or none, is not dispatched here.
  Event stray{.type = "click", .target = other->getElementById("p")};
  EXPECT_TRUE(document->dispatchEvent(stray));
  Event none{.type = "click"};
  EXPECT_TRUE(document->dispatchEvent(none));
}

// Handlers may take nodes of the event's path out and free them: the event goes on to the nodes
// still alive and nothing touches freed memory (the ASan build watches this).
TEST_F(HtmlEvents, HandlersMayFreeNodesOnThePath) {
  inner.registerEventSink([&](Event&) {
    // Frees the link (and the target with it) while its own sink is about to run.
    outer.removeChild(&link);
  });
  link.registerEventSink(note("link"));
  outer.registerEventSink(note("outer"));
  Event click{.type = "click", .target = &inner};
  EXPECT_TRUE(document->dispatchEvent(click));
  EXPECT_EQ(heard, std::vector<std::string>{"outer:click"});
  EXPECT_EQ(document->getElementById("in"), nullptr);

  // A sink that unregisters itself and frees its own node.
  Element& body = *document->body();
  Element* victim = body.appendChild(document->createElement("span"))->asElement();
  std::uint32_t cookie = 0;
  cookie = victim->registerEventSink([&](Event&) {
    victim->unregisterEventSink(cookie);
    body.removeChild(victim);
  });
  victim->registerEventSink(note("victim"));
  Event press{.type = "mousedown", .target = victim};
  document->dispatchEvent(press);
  EXPECT_EQ(heard.back(), "outer:click");  // the second sink went with its node
  EXPECT_TRUE(body.childNodes().size() == 1u);
}

}  // namespace
