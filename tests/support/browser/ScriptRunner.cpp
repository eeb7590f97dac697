#include "browser/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "browser/BarPageFunctions.h"
#include "browser/PageFetch.h"
#include "browser/PageSelector.h"
#include "platform/html/HtmlDocument.h"

namespace vindara::testing::browser {
namespace {

using Clock = std::chrono::steady_clock;
using Pane = TestBrowser::Pane;
using platform::html::Element;

constexpr std::string_view kBarPrefix = "bar:";
constexpr std::chrono::milliseconds kPoll{5};
// Where the mouse is put on the visited page and on the bar page (client pixels).
constexpr browser::Point kOnPage{40, 20};
constexpr browser::Point kOnBar{60, 300};

std::chrono::milliseconds msOf(const ScriptStep::Argument& argument) {
  return std::chrono::milliseconds(std::stoul(argument.text));
}

bool isInteger(const std::string& text) {
  const std::size_t digits = text.starts_with("-") ? 1 : 0;
  return text.size() > digits && text.size() < 10 + digits &&
         std::all_of(text.begin() + static_cast<long>(digits), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// A script's argument as the page's script would pass it.
com::Variant valueOf(const ScriptStep::Argument& argument) {
  if (!argument.quoted) {
    if (argument.text == "true") return com::Variant(true);
    if (argument.text == "false") return com::Variant(false);
    if (isInteger(argument.text)) return com::Variant(static_cast<std::int32_t>(std::stol(argument.text)));
  }
  return com::Variant(argument.text);
}

std::string trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

struct HandlerCall {
  std::string function;
  std::vector<com::Variant> args;
};

// The calls of an inline handler ("endDrag('map_pn');", "mapping(); return false;"): literal
// texts, booleans and integers as they are; `this` and `event` as empty values. False for
// anything else.
bool parseHandler(std::string_view handler, std::vector<HandlerCall>& calls) {
  while (!handler.empty()) {
    const std::size_t end = handler.find(';');
    const std::string statement = trimmed(handler.substr(0, end));
    handler = end == std::string_view::npos ? std::string_view() : handler.substr(end + 1);
    if (statement.empty() || statement.starts_with("return ")) continue;
    const std::size_t open = statement.find('(');
    if (open == std::string::npos || !statement.ends_with(")")) return false;
    HandlerCall call{trimmed(statement.substr(0, open)), {}};
    std::string_view list = std::string_view(statement).substr(open + 1, statement.size() - open - 2);
    while (!trimmed(list).empty()) {
      const std::size_t comma = list.find(',');
      const std::string argument = trimmed(list.substr(0, comma));
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      if (argument.size() >= 2 && (argument.front() == '\'' || argument.front() == '"') &&
          argument.back() == argument.front()) {
        call.args.emplace_back(argument.substr(1, argument.size() - 2));
      } else if (argument == "true" || argument == "false") {
        call.args.emplace_back(argument == "true");
      } else if (isInteger(argument)) {
        call.args.emplace_back(static_cast<std::int32_t>(std::stol(argument)));
      } else if (argument == "this" || argument == "event") {
        call.args.emplace_back();
      } else {
        return false;
      }
    }
    calls.push_back(std::move(call));
  }
  return true;
}

// A selector's pane: "bar:" names the bar page.
std::pair<Pane, std::string> paneOf(const std::string& selector) {
  if (selector.starts_with(kBarPrefix)) return {Pane::Bar, selector.substr(kBarPrefix.size())};
  return {Pane::Page, selector};
}

}  // namespace

StepFailure ScriptRunner::run(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& step : steps) {
    std::string why = runStep(step);
    if (!why.empty()) return {step.line, step.text, std::move(why)};
  }
  return {};
}

std::string ScriptRunner::runStep(const ScriptStep& step) {
  const std::string& word = step.word;
  const auto& args = step.args;
  if (word == "visit") {
    FetchedPage fetched = fetchPage(args[0].text);
    if (!fetched.ok) return fetched.error;
    window_.navigate(fetched.page);
  } else if (word == "advance") {
    window_.advanceClock(static_cast<std::uint32_t>(msOf(args[0]).count()));
  } else if (word == "sleep") {
    std::this_thread::sleep_for(msOf(args[0]));
  } else if (word == "wait") {
    return wait(step);
  } else if (word == "call") {
    std::vector<com::Variant> values;
    for (std::size_t i = 1; i < args.size(); ++i) values.push_back(valueOf(args[i]));
    return call(args[0].text, values);
  } else if (word == "drag") {
    return drag(args[0].text, args[1].text);
  } else if (word == "type") {
    return type(args[0].text, args[1].text);
  } else if (word == "select") {
    return select(args[0].text, args[1].text);
  } else if (word == "click") {
    return click(args[0].text);
  } else if (word == "hover") {
    return hover(args[0].text);
  } else if (word == "save") {
    return click(std::string(kBarPrefix) + "#submit1");
  } else if (word == "expect" || word == "expect-not") {
    const std::vector<std::string> lines = window_.record().lines();
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(args[0].text) != std::string::npos;
    });
    if (word == "expect" && !found) return "no line of the record holds \"" + args[0].text + "\"";
    if (word == "expect-not" && found) return "a line of the record holds \"" + args[0].text + "\"";
  } else if (word == "answer") {
    window_.services().answerDialog(
        {args[1].text == "ok" ? browser::kIdOk : browser::kIdCancel, args[2].text == "ticked", 0});
  }
  return {};
}

bool ScriptRunner::connected() {
  com::Variant result;
  return com::succeeded(window_.callExternal("connectToCore", {}, &result, true)) && result.toInt32() == 1;
}

std::string ScriptRunner::wait(const ScriptStep& step) {
  const std::string& kind = step.args[0].text;
  const std::chrono::milliseconds limit = msOf(step.args.back());
  const auto deadline = Clock::now() + limit;
  const std::string within = " within " + std::to_string(limit.count()) + " ms";
  if (kind == "record") {
    const std::string& text = step.args[1].text;
    const bool found = window_.record().waitFor(
        [&](const std::vector<std::string>& lines) {
          return std::any_of(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
        },
        limit);
    return found ? std::string() : "no line holding \"" + text + "\"" + within;
  }
  for (;;) {
    bool done = false;
    if (kind == "reply") {
      done = window_.socketReads() > repliesSeen_;
    } else {
      done = connected() == (kind == "connected");
    }
    if (done) break;
    if (Clock::now() >= deadline) {
      if (kind == "reply") return "no reply from the main program" + within;
      return (kind == "connected" ? "not connected" : "still connected") + within;
    }
    std::this_thread::sleep_for(kPoll);
  }
  if (kind == "reply") {
    window_.settle();
    repliesSeen_ = window_.socketReads();
  }
  return {};
}

std::string ScriptRunner::call(const std::string& function, const std::vector<com::Variant>& args) {
  if (!isBarPageFunction(function)) return "the host runs no bar page function \"" + function + "\"";
  std::string why;
  window_.onThread([&] {
    com::ComPtr<HostDocument> page = window_.document(Pane::Bar);
    com::ComPtr<com::IDispatch> script;
    if (!page || com::failed(page->GetScript(script.receive())) || !script) {
      why = "the bar page is not shown";
      return;
    }
    const std::string_view names[] = {function};
    com::DispId id = com::kDispIdUnknown;
    if (com::failed(script->GetIDsOfNames(com::Guid{}, names, &id))) {
      why = "the bar page has no function \"" + function + "\"";
      return;
    }
    com::Variant result;
    if (com::failed(script->Invoke(id, com::Guid{}, com::kInvokeMethod, args, &result)))
      why = "the bar page's " + function + " failed";
  });
  return why;
}

std::string ScriptRunner::runHandler(const std::string& selector, const std::string& attribute) {
  std::string handler;
  window_.onThread([&] {
    platform::html::Document* dom = window_.dom(Pane::Bar);
    Element* element = dom ? findElement(*dom, selector) : nullptr;
    const std::string* text = element ? element->attribute(attribute) : nullptr;
    if (text) handler = *text;
  });
  std::vector<HandlerCall> calls;
  if (!parseHandler(handler, calls)) return "the host cannot run the handler \"" + handler + "\"";
  for (const HandlerCall& handlerCall : calls) {
    if (std::string why = call(handlerCall.function, handlerCall.args); !why.empty()) return why;
  }
  return {};
}

std::string ScriptRunner::drag(const std::string& selector, const std::string& field) {
  std::string why;
  bool picture = false;
  window_.onThread([&] {
    platform::html::Document* dom = window_.dom(Pane::Page);
    Element* element = dom ? findElement(*dom, selector, &why) : nullptr;
    if (!dom) why = "no page is visited";
    picture = element && (element->hasTag("IMG") || element->hasTag("INPUT"));
  });
  if (!why.empty()) return why;
  const auto carrying = [&] {
    bool shown = false;
    window_.onThread([&] {
      for (Pane pane : {Pane::Page, Pane::Bar}) {
        platform::html::Document* dom = window_.dom(pane);
        Element* box =
            dom ? dom->getElementById(pane == Pane::Page ? "vindaraDragDrop" : "vindaraBarDragDrop")
                : nullptr;
        shown = shown || (box && box->styleProperty("visibility") == "visible");
      }
    });
    return shown;
  };
  // A text is picked up by clicking its highlight; a picture or input by clicking it.
  if (!window_.leftClick({Pane::Page, "", !picture, selector}, kOnPage))
    return selector + " shows no text to click";
  if (!carrying()) return "clicking " + selector + " picked nothing up (is the bar in capture mode?)";
  window_.moveMouse({Pane::Bar, field}, kOnBar);
  if (!window_.leftClick({Pane::Bar, field}, kOnBar)) return "the bar page has no field " + field;
  if (std::string failed = runHandler("#" + field, "onclick"); !failed.empty()) return failed;
  if (carrying()) return field + " took no drop";
  return {};
}

std::string ScriptRunner::type(const std::string& field, const std::string& text) {
  if (!window_.leftClick({Pane::Bar, field}, kOnBar)) return "the bar page has no field " + field;
  if (std::string failed = runHandler("#" + field, "onclick"); !failed.empty()) return failed;
  window_.onThread([&] {
    platform::html::Document* dom = window_.dom(Pane::Bar);
    if (Element* element = dom ? dom->getElementById(field) : nullptr)
      element->setValue(element->value() + text);
  });
  return {};
}

std::string ScriptRunner::select(const std::string& list, const std::string& option) {
  std::string why;
  window_.onThread([&] {
    platform::html::Document* dom = window_.dom(Pane::Bar);
    Element* element = dom ? dom->getElementById(list) : nullptr;
    if (!element || !element->hasTag("SELECT")) {
      why = "the bar page has no list " + list;
      return;
    }
    Element* chosen = nullptr;
    for (Element* child : element->children()) {
      if (child->hasTag("OPTION") && trimmed(child->textContent()) == option) chosen = child;
    }
    if (!chosen) {
      why = list + " has no option \"" + option + "\"";
      return;
    }
    for (Element* child : element->children()) child->removeAttribute("selected");
    chosen->setAttribute("selected", "selected");
  });
  if (!why.empty()) return why;
  return runHandler("#" + list, "onchange");
}

std::string ScriptRunner::click(const std::string& selector) {
  const std::pair<Pane, std::string> where = paneOf(selector);
  const Pane pane = where.first;
  const std::string& target = where.second;
  bool disabled = false;
  std::string why;
  window_.onThread([&] {
    platform::html::Document* dom = window_.dom(pane);
    Element* element = dom ? findElement(*dom, target, &why) : nullptr;
    if (!dom) why = pane == Pane::Bar ? "the bar page is not shown" : "no page is visited";
    disabled = element && element->attribute("disabled");
  });
  if (!why.empty()) return why;
  if (disabled) return selector + " is disabled";
  if (!window_.leftClick({pane, "", false, target}, pane == Pane::Bar ? kOnBar : kOnPage))
    return "nothing to click at " + selector;
  if (pane == Pane::Bar) return runHandler(target, "onclick");
  return {};
}

std::string ScriptRunner::hover(const std::string& selector) {
  const auto [pane, target] = paneOf(selector);
  if (!window_.moveMouse({pane, "", false, target}, pane == Pane::Bar ? kOnBar : kOnPage))
    return "nothing to move over at " + selector;
  return {};
}

}  // namespace vindara::testing::browser
