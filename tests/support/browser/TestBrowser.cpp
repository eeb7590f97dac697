#include "browser/TestBrowser.h"

#include <algorithm>
#include <limits>

#include "browser/TestHost.h"
#include "platform/browser/DeskBand.h"
#include "platform/browser/ObjectWithSite.h"
#include "platform/browser/ResourceUrl.h"
#include "platform/html/HtmlDocument.h"

namespace vindara::testing::browser {

using com::HRESULT;
using platform::html::Element;
using platform::html::Node;

namespace {

// Every element of `root` in document order, without recursion (pages may nest deeply).
std::vector<Element*> elementsOf(Node& root) {
  std::vector<Element*> elements;
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    if (Element* element = node->asElement()) elements.push_back(element);
    const auto& children = node->childNodes();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
  return elements;
}

std::string htmlOf(HostDocument* document) {
  if (!document) return {};
  Element* root = document->Dom()->documentElement();
  return root ? root->outerHtml() : std::string();
}

}  // namespace

TestBrowser::TestBrowser(TestHost& host, std::string name) : host_(host), name_(std::move(name)) {
  frameWindow_ = host_.newWindowId();
  contentWindow_ = host_.newWindowId();
  windows_[frameWindow_] = Window{0, nullptr, true, {}, {}};
  windows_[contentWindow_] = Window{0, nullptr, true, {}, {}};
  top_ = com::Object<browser::IWebBrowser2, browser::IEventSource>::create<HostFrame>("top", this);
  site_ = com::Object<browser::IOleWindow>::create<HostSite>(this);
}

TestBrowser::~TestBrowser() { close(); }

HRESULT TestBrowser::showBrowserBar(const com::Guid& clsid, bool show) {
  HRESULT result = com::E_FAIL;
  thread_.call(
      [&] { result = top_ ? top_->ShowBrowserBar(clsid.toString(), show, com::Variant()) : com::E_FAIL; });
  return result;
}

HRESULT TestBrowser::onShowBrowserBar(const com::Variant& clsid, const com::Variant& show) {
  const bool visible = show.toBool();
  record_->add("ShowBrowserBar " + describe(clsid) + " " + (visible ? "true" : "false"));
  const std::optional<com::Guid> id =
      clsid.type() == com::Variant::Type::Text ? com::Guid::parse(clsid.text()) : std::nullopt;
  if (!id) return com::E_INVALIDARG;
  if (!bar_) {
    if (!visible) return com::S_OK;
    com::ComPtr<com::IUnknown> object = host_.library().create(*id);
    com::ComPtr<browser::IObjectWithSite> withSite = object.as<browser::IObjectWithSite>();
    if (!object || !withSite || !object.as<browser::IDeskBand>()) return com::E_INVALIDARG;
    bar_ = object;
    if (com::failed(withSite->SetSite(static_cast<browser::IOleWindow*>(site_.get()))))
      record_->add("SetSite failed");
  }
  if (com::ComPtr<browser::IDeskBand> band = bar_.as<browser::IDeskBand>()) return band->ShowDW(visible);
  return com::S_OK;
}

HRESULT TestBrowser::attachHelper(const com::Guid& clsid) {
  HRESULT result = com::E_FAIL;
  thread_.call([&] {
    com::ComPtr<com::IUnknown> object = host_.library().create(clsid);
    com::ComPtr<browser::IObjectWithSite> withSite = object.as<browser::IObjectWithSite>();
    if (!withSite) {
      result = com::REGDB_E_CLASSNOTREG;
      return;
    }
    helpers_.push_back(object);
    result = withSite->SetSite(static_cast<browser::IWebBrowser2*>(top_.get()));
  });
  return result;
}

void TestBrowser::raise(com::DispId id, HostFrame& frame, const std::string& url) {
  record_->add("event " + std::to_string(id) + " " + frame.name() + " " + url);
  const com::Variant args[] = {com::Variant(frame.identity()), com::Variant(url)};
  top_->raise(id, args);
}

com::ComPtr<HostDocument> TestBrowser::loadDocument(const std::string& url, const std::string& html,
                                                    browser::WindowId window) {
  return com::Object<browser::IHtmlDocument>::create<HostDocument>(url, platform::html::Document::parse(html),
                                                                   std::string(), record_, window);
}

void TestBrowser::navigate(const Page& page) {
  thread_.call([&] {
    beginOnThread(page);
    completeOnThread();
  });
}

void TestBrowser::beginNavigation(const Page& page) {
  thread_.call([&] { beginOnThread(page); });
}

void TestBrowser::completeNavigation() {
  thread_.call([&] { completeOnThread(); });
}

void TestBrowser::lateFrame(const FramePage& frame) {
  thread_.call([&] { loadFrame(frame); });
}

void TestBrowser::beginOnThread(const Page& page) {
  if (closed_) return;
  pending_ = std::make_unique<PendingNavigation>(PendingNavigation{page});
  raise(browser::kDispIdBeforeNavigate2, *top_, page.url);
  // The replaced document and frames stay until the handlers of NavigateComplete2 returned.
  com::ComPtr<HostDocument> replaced =
      top_->replaceDocument(loadDocument(page.url, page.html, contentWindow_));
  std::vector<com::ComPtr<HostFrame>> replacedFrames = std::move(frames_);
  frames_.clear();
  raise(browser::kDispIdNavigateComplete2, *top_, page.url);
  for (auto& frame : replacedFrames) frame->detach();
}

void TestBrowser::completeOnThread() {
  if (closed_ || !pending_) return;
  const std::unique_ptr<PendingNavigation> pending = std::move(pending_);
  for (const FramePage& frame : pending->page.frames) loadFrame(frame);
  raise(browser::kDispIdDocumentComplete, *top_, pending->page.url);
}

void TestBrowser::loadFrame(const FramePage& page) {
  if (closed_) return;
  com::ComPtr<HostFrame> frame =
      com::Object<browser::IWebBrowser2, browser::IEventSource>::create<HostFrame>(page.url, nullptr);
  frames_.push_back(frame);
  raise(browser::kDispIdBeforeNavigate2, *frame, page.url);
  com::ComPtr<HostDocument> replaced =
      frame->replaceDocument(loadDocument(page.url, page.html, contentWindow_));
  raise(browser::kDispIdNavigateComplete2, *frame, page.url);
  raise(browser::kDispIdDocumentComplete, *frame, page.url);
}

void TestBrowser::close() {
  if (closed_) return;  // the test thread alone sets it (on the window thread, waited for)
  thread_.call([&] { closeOnThread(); });
  thread_.settle();
}

void TestBrowser::closeOnThread() {
  closed_ = true;
  record_->add("event " + std::to_string(browser::kDispIdOnQuit) + " top");
  top_->raise(browser::kDispIdOnQuit, {});
  if (bar_) {
    if (auto band = bar_.as<browser::IDeskBand>()) band->ShowDW(false);
    if (auto withSite = bar_.as<browser::IObjectWithSite>()) withSite->SetSite(nullptr);
  }
  for (auto& helper : helpers_) {
    if (auto withSite = helper.as<browser::IObjectWithSite>()) withSite->SetSite(nullptr);
  }
  bar_.reset();
  helpers_.clear();
  // What the plug-in left behind: the windows of objects it no longer drives.
  for (auto& [id, window] : windows_) {
    if (id == frameWindow_ || id == contentWindow_) continue;
    if (window.handler) record_->add("leftover window " + std::to_string(id));
    for (const auto& [fd, generation] : window.watches) host_.watcher().unwatch(fd);
  }
  windows_.clear();
  for (auto& control : controls_) control->detach();
  controls_.clear();
  for (auto& frame : frames_) frame->detach();
  frames_.clear();
  top_->detach();
  site_->detach();
}

HRESULT TestBrowser::contextMenu(const browser::Point& at, const std::string& tag) {
  HRESULT result = com::E_FAIL;
  thread_.call([&] {
    com::ComPtr<HostDocument> document = top_->document();
    if (!document) return;
    Element* source = nullptr;
    for (Element* element : elementsOf(*document->Dom())) {
      if (element->hasTag(tag)) {
        source = element;
        break;
      }
    }
    com::ComPtr<browser::IOleCommandTarget> target(document->defaultHandler().get());
    result = document->uiHandler()->ShowContextMenu(browser::kContextMenuDefault, at, target.get(), source);
  });
  return result;
}

HRESULT TestBrowser::exec(const com::Guid* group, std::uint32_t id) {
  HRESULT result = com::E_FAIL;
  thread_.call([&] {
    if (com::ComPtr<HostDocument> document = top_->document()) {
      result = document->commandTarget()->Exec(group, id, 0, nullptr, nullptr);
    }
  });
  return result;
}

HRESULT TestBrowser::queryStatus(const com::Guid* group, std::vector<browser::OleCmd>& commands) {
  HRESULT result = com::E_FAIL;
  thread_.call([&] {
    if (com::ComPtr<HostDocument> document = top_->document()) {
      result = document->commandTarget()->QueryStatus(group, commands);
    }
  });
  return result;
}

HRESULT TestBrowser::pressKey(std::uint32_t message, std::uintptr_t key) {
  HRESULT result = com::E_FAIL;
  thread_.call([&] {
    com::ComPtr<browser::IInputObject> input = bar_.as<browser::IInputObject>();
    if (input) result = input->TranslateAcceleratorIO({contentWindow_, message, key, 0});
  });
  return result;
}

void TestBrowser::focusBarPage(bool hasFocus) {
  thread_.call([&] {
    if (!controls_.empty()) controls_.back()->setFocus(hasFocus, hasFocus ? contentWindow_ : contentWindow_);
  });
}

HRESULT TestBrowser::callExternal(const std::string& name, const std::vector<com::Variant>& args,
                                  com::Variant* result, bool property) {
  HRESULT outcome = com::E_FAIL;
  thread_.call([&] {
    com::ComPtr<com::IDispatch> external = controls_.empty() ? nullptr : controls_.back()->external();
    if (!external) return;
    const std::string_view names[] = {name};
    com::DispId id = com::kDispIdUnknown;
    outcome = external->GetIDsOfNames(com::Guid{}, names, &id);
    if (com::failed(outcome)) return;
    outcome = external->Invoke(id, com::Guid{}, property ? com::kInvokePropertyGet : com::kInvokeMethod, args,
                               result);
  });
  return outcome;
}

void TestBrowser::advanceClock(std::uint32_t milliseconds) {
  std::uint64_t until = 0;
  thread_.call([&] { until = clock_ + milliseconds; });
  bool fired = true;
  // One timer per call, so that what a timer posts is delivered before the next one fires.
  while (fired) thread_.call([&] { fired = fireNextTimer(until); });
  thread_.call([&] { clock_ = until; });
}

std::uint64_t TestBrowser::clock() const {
  std::uint64_t now = 0;
  const_cast<WindowThread&>(thread_).call([&] { now = clock_; });
  return now;
}

bool TestBrowser::fireNextTimer(std::uint64_t until) {
  browser::WindowId window = 0;
  std::uint32_t id = 0;
  const Timer* next = nullptr;
  for (const auto& [windowId, state] : windows_) {
    for (const auto& [timerId, timer] : state.timers) {
      if (timer.due > until) continue;
      if (!next || timer.due < next->due || (timer.due == next->due && timer.order < next->order)) {
        next = &timer;
        window = windowId;
        id = timerId;
      }
    }
  }
  if (!next) return false;
  clock_ = next->due;
  Timer& timer = windows_[window].timers[id];
  timer.due += timer.interval;
  timer.order = timerOrder_++;
  deliver({window, browser::kWmTimer, id, 0});
  return true;
}

com::ComPtr<com::IUnknown> TestBrowser::bar() {
  com::ComPtr<com::IUnknown> result;
  thread_.call([&] { result = bar_; });
  return result;
}

bool TestBrowser::barWindowVisible() {
  bool visible = false;
  thread_.call([&] {
    browser::WindowId window = 0;
    if (auto band = bar_.as<browser::IDeskBand>(); band && com::succeeded(band->GetWindow(&window))) {
      visible = isWindowVisible(window);
    }
  });
  return visible;
}

std::string TestBrowser::visitedPageHtml() {
  std::string html;
  thread_.call([&] { html = htmlOf(top_->document().get()); });
  return html;
}

std::string TestBrowser::barPageHtml() {
  std::string html;
  thread_.call([&] {
    if (!controls_.empty() && controls_.back()->browser())
      html = htmlOf(controls_.back()->browser()->document().get());
  });
  return html;
}

std::size_t TestBrowser::windowCount() {
  std::size_t count = 0;
  thread_.call([&] { count = windows_.size(); });
  return count;
}

std::intptr_t TestBrowser::deliver(const browser::Msg& message) {
  auto found = windows_.find(message.window);
  if (found == windows_.end() || !found->second.handler) return 0;
  return found->second.handler->OnMessage(message);
}

HRESULT TestBrowser::createWindow(browser::WindowId parent, browser::IWindowHandler* handler,
                                  browser::WindowId* out) {
  if (!out) return com::E_POINTER;
  *out = 0;
  if (!windows_.contains(parent)) return com::E_INVALIDARG;
  const browser::WindowId id = host_.newWindowId();
  windows_[id] = Window{parent, handler, false, {}, {}};
  if (deliver({id, browser::kWmCreate, 0, 0}) == -1) {
    windows_.erase(id);
    return com::E_FAIL;
  }
  *out = id;
  return com::S_OK;
}

HRESULT TestBrowser::destroyWindow(browser::WindowId window) {
  if (!windows_.contains(window) || window == frameWindow_ || window == contentWindow_)
    return com::E_INVALIDARG;
  std::vector<browser::WindowId> children;
  for (const auto& [id, state] : windows_) {
    if (state.parent == window) children.push_back(id);
  }
  for (browser::WindowId child : children) destroyWindow(child);
  deliver({window, browser::kWmDestroy, 0, 0});
  auto found = windows_.find(window);
  if (found == windows_.end()) return com::S_OK;  // destroyed by its own handler
  for (const auto& [fd, generation] : found->second.watches) host_.watcher().unwatch(fd);
  windows_.erase(found);
  return com::S_OK;
}

HRESULT TestBrowser::showWindow(browser::WindowId window, bool show) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return com::E_INVALIDARG;
  if (found->second.visible == show) return com::S_OK;
  found->second.visible = show;
  deliver({window, browser::kWmShowWindow, show ? 1u : 0u, 0});
  return com::S_OK;
}

bool TestBrowser::isWindowVisible(browser::WindowId window) const {
  auto found = windows_.find(window);
  return found != windows_.end() && found->second.visible;
}

HRESULT TestBrowser::postMessage(const browser::Msg& message) {
  thread_.post([this, message] { deliver(message); });
  return com::S_OK;
}

HRESULT TestBrowser::setTimer(browser::WindowId window, std::uint32_t id, std::uint32_t milliseconds) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return com::E_INVALIDARG;
  const std::uint32_t interval = std::max<std::uint32_t>(milliseconds, 1);
  found->second.timers[id] = Timer{interval, clock_ + interval, timerOrder_++};
  return com::S_OK;
}

HRESULT TestBrowser::killTimer(browser::WindowId window, std::uint32_t id) {
  auto found = windows_.find(window);
  if (found == windows_.end() || !found->second.timers.erase(id)) return com::E_INVALIDARG;
  return com::S_OK;
}

HRESULT TestBrowser::watchSocket(browser::WindowId window, int fd, std::uint32_t message,
                                 std::uint32_t events) {
  auto found = windows_.find(window);
  if (found == windows_.end() || fd < 0) return com::E_INVALIDARG;
  if (events == 0) {
    host_.watcher().unwatch(fd);
    found->second.watches.erase(fd);
    return com::S_OK;
  }
  found->second.watches[fd] = host_.watcher().watch(
      fd, events, [this, window, fd, message](std::uint32_t event, int error, std::uint64_t generation) {
        thread_.post([this, window, fd, message, event, error, generation] {
          auto owner = windows_.find(window);
          if (owner == windows_.end()) return;
          auto watch = owner->second.watches.find(fd);
          if (watch == owner->second.watches.end() || watch->second != generation) return;
          if (event == browser::kFdClose) owner->second.watches.erase(watch);
          deliver(
              {window, message, static_cast<std::uintptr_t>(fd), browser::socketEventParam(event, error)});
          if (event == browser::kFdRead) {
            socketReads_.fetch_add(1);
            host_.watcher().rearm(fd, generation);
          }
        });
      });
  return com::S_OK;
}

HRESULT TestBrowser::createBrowserControl(browser::WindowId parent, std::string_view url,
                                          com::IDispatch* external, browser::IBrowserControl** out) {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  if (!windows_.contains(parent)) return com::E_INVALIDARG;
  const std::optional<browser::ResourceUrl> address = browser::parseResourceUrl(url);
  if (!address || address->library != host_.library().fileName()) {
    record_->add("page " + std::string(url) + " not a resource of the loaded library");
    return com::E_INVALIDARG;
  }
  com::ComPtr<browser::IResourceReader> reader = host_.library().resourceReader();
  if (!reader) {
    record_->add("page " + std::string(url) + " no resource reader");
    return browser::kResourceNotFound;
  }
  std::string html;
  if (const HRESULT read = reader->Read(address->type, address->id, &html); com::failed(read)) {
    record_->add("page " + std::string(url) + " missing");
    return read;
  }
  record_->add("page " + std::string(url));
  std::unique_ptr<platform::html::Document> dom = platform::html::Document::parse(html);
  std::string scriptText;
  for (Element* element : elementsOf(*dom)) {
    const std::string* reference = nullptr;
    if (element->hasTag("SCRIPT") || element->hasTag("IMG")) reference = element->attribute("src");
    if (element->hasTag("LINK")) reference = element->attribute("href");
    if (element->hasTag("SCRIPT") && !reference) {
      for (const auto& child : element->childNodes()) {
        if (child->type() == platform::html::NodeType::Text)
          scriptText += static_cast<platform::html::Text&>(*child).data();
      }
    }
    if (!reference) continue;
    const std::optional<browser::ResourceUrl> resource =
        browser::resolveResourceReference(*address, *reference);
    std::string bytes;
    if (!resource || resource->library != address->library ||
        com::failed(reader->Read(resource->type, resource->id, &bytes))) {
      record_->add("resource " + *reference + " missing");
      continue;
    }
    record_->add("resource " + *reference + " " + std::to_string(bytes.size()));
    if (resource->type == "JAVASCRIPT") scriptText += bytes + "\n";
  }
  browser::WindowId renderWindow = 0;
  createWindow(parent, nullptr, &renderWindow);
  com::ComPtr<HostFrame> control =
      com::Object<browser::IWebBrowser2, browser::IEventSource>::create<HostFrame>("barpage", nullptr);
  com::ComPtr<HostDocument> barPage = com::Object<browser::IHtmlDocument>::create<HostDocument>(
      std::string(url), std::move(dom), scriptText, record_, renderWindow);
  barPage->setExternal(com::ComPtr<com::IDispatch>(external));
  control->replaceDocument(barPage);
  com::ComPtr<HostBrowserControl> hosted =
      com::Object<browser::IBrowserControl, browser::IOleInPlaceActiveObject>::create<HostBrowserControl>(
          control, com::ComPtr<com::IDispatch>(external), renderWindow, record_);
  controls_.push_back(hosted);
  return com::copyOut(com::ComPtr<browser::IBrowserControl>(hosted), out);
}

}  // namespace vindara::testing::browser
