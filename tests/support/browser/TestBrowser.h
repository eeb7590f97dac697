#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "browser/HostFrame.h"
#include "browser/HostServices.h"
#include "browser/HostSite.h"
#include "browser/Recorder.h"
#include "browser/WindowThread.h"

// One browser window of the test host, on a thread of its own: its top frame and page, the
// bar it shows, the site it gives the bar, and the windows, timers and socket watches the bar
// owns. The test drives it from its own thread; every method below runs its work on the
// window's thread and waits for it. The record() holds what reached the host, in order:
//   "event <dispid> <frame> <url>"     a navigation event raised
//   "ShowBrowserBar <clsid> <bool>"    "SetUIHandler <url>"    "focus <bool>"
//   "default <call> ..."               the default UI handler and command target
//   "script <function>(<args>)"        the bar page's script
//   "alert <text>"                     an alert of the bar page's script
//   "key <message> <wParam>"           a key message that reached the bar page
//   "page <url>", "resource <path> <bytes>|missing"   the bar page and what it loads
//   message boxes, menus, dialogs and frames as HostServices.h lists them
//   "action follow <href>", "action submit <form action>"   a click's default action
//   "action no menu"                   a contextmenu handler suppressed the page's menu
namespace vindara::testing::browser {

class TestHost;

struct FramePage {
  std::string url;
  std::string html;
};

// A page a window visits: its address and HTML, and the frames it holds.
struct Page {
  std::string url;
  std::string html;
  std::vector<FramePage> frames;
};

class TestBrowser {
 public:
  TestBrowser(TestHost& host, std::string name);
  ~TestBrowser();  // closes the window when still open
  TestBrowser(const TestBrowser&) = delete;
  TestBrowser& operator=(const TestBrowser&) = delete;

  Recorder& record() { return *record_; }
  // The scripted answers of message boxes, menus and dialogs.
  HostServices& services() { return services_; }
  const std::string& name() const { return name_; }

  // The test's actions, in a browser's order of events.
  com::HRESULT showBrowserBar(const com::Guid& clsid, bool show);
  // A helper object of class `clsid`, given the window's browser as its site.
  com::HRESULT attachHelper(const com::Guid& clsid);
  // A whole visit: BeforeNavigate2, NavigateComplete2 of the top frame, each frame's three
  // events, DocumentComplete of the top frame last.
  void navigate(const Page& page);
  // The first half (BeforeNavigate2 and NavigateComplete2 of the top frame); another visit may
  // start before the second.
  void beginNavigation(const Page& page);
  void completeNavigation();
  // A frame that loads after the top frame completed.
  void lateFrame(const FramePage& frame);
  // OnQuit, hide the bar, SetSite(null) to the bar and the helpers, release them.
  void close();

  // The visited page's context menu over the first element with `tag` (upper case): reaches
  // the installed UI handler, or the default one.
  com::HRESULT contextMenu(const browser::Point& at, const std::string& tag);
  com::HRESULT exec(const com::Guid* group, std::uint32_t id);
  com::HRESULT queryStatus(const com::Guid* group, std::vector<browser::OleCmd>& commands);
  // A key message for the bar (IInputObject::TranslateAcceleratorIO).
  com::HRESULT pressKey(std::uint32_t message, std::uintptr_t key);
  // The bar page's rendering window gains or loses the focus.
  void focusBarPage(bool hasFocus);
  // The bar page's script calls window.external.<name>(args) (a method, or a property read
  // when `property`).
  com::HRESULT callExternal(const std::string& name, const std::vector<com::Variant>& args,
                            com::Variant* result, bool property = false);
  // The user's mouse and keys, each action with its events in a browser's order. The host's
  // hit test finds what `hit` names: on the visited page or the bar page, the element with id
  // `id`, or with `onText` the element that directly holds the first text below that one that
  // shows something (a highlight put around the text, say). Coordinates are client pixels.
  enum class Pane { Page, Bar };
  struct Hit {
    Pane pane = Pane::Page;
    std::string id;
    bool onText = false;
    // In place of `id`: a selector as PageSelector.h reads it.
    std::string selector = {};
  };
  // Left press, release, click; then the click's default action unless a handler suppressed it:
  // following a link, submitting a form. False when `hit` finds nothing.
  bool leftClick(const Hit& hit, browser::Point at, bool ctrl = false);
  // Right press, release, contextmenu; then, on the visited page and unless suppressed, the
  // page's UI handler's ShowContextMenu (at the same point), whose result is returned.
  com::HRESULT rightClick(const Hit& hit, browser::Point at);
  // The mouse comes over `hit` and moves there: mouseover, then mousemove.
  bool moveMouse(const Hit& hit, browser::Point at);
  // A key pressed while the page has the focus: keydown at its BODY.
  bool keyDown(Pane pane, int keyCode);
  // The scroll offsets of a page's root element and of its BODY.
  void scroll(Pane pane, long rootLeft, long rootTop, long bodyLeft = 0, long bodyTop = 0);
  // The visited page's or the bar page's document and its DOM; null when there is none.
  // Window thread only.
  com::ComPtr<HostDocument> document(Pane pane);
  platform::html::Document* dom(Pane pane);

  // Runs `task` on the window's thread and waits (for calls into the bar of the test's own).
  void onThread(const std::function<void()>& task) { thread_.call(task); }

  // Moves this window's virtual clock on by `milliseconds`, firing due timers in time order
  // (equal times in the order they were set); messages posted meanwhile are delivered between.
  void advanceClock(std::uint32_t milliseconds);
  std::uint64_t clock() const;
  // Waits until every queued message was delivered.
  void settle() { thread_.settle(); }
  // How many read notifications of a watched socket the bar's windows were handed (the main
  // program's replies to the bar). Any thread.
  std::uint64_t socketReads() const { return socketReads_.load(); }

  com::ComPtr<com::IUnknown> bar();
  bool barWindowVisible();
  // The visited page's current DOM as HTML, and the bar page's.
  std::string visitedPageHtml();
  std::string barPageHtml();
  std::size_t windowCount();

  // Called by the host's objects on the window's thread.
  com::HRESULT onShowBrowserBar(const com::Variant& clsid, const com::Variant& show);
  browser::WindowId frameWindow() const { return frameWindow_; }
  com::ComPtr<HostFrame> top() const { return top_; }
  com::HRESULT createWindow(browser::WindowId parent, browser::IWindowHandler* handler,
                            browser::WindowId* out);
  com::HRESULT destroyWindow(browser::WindowId window);
  com::HRESULT showWindow(browser::WindowId window, bool show);
  bool isWindow(browser::WindowId window) const { return windows_.contains(window); }
  bool isWindowVisible(browser::WindowId window) const;
  // Any thread.
  com::HRESULT postMessage(const browser::Msg& message);
  com::HRESULT setTimer(browser::WindowId window, std::uint32_t id, std::uint32_t milliseconds);
  com::HRESULT killTimer(browser::WindowId window, std::uint32_t id);
  com::HRESULT watchSocket(browser::WindowId window, int fd, std::uint32_t message, std::uint32_t events);
  com::HRESULT createBrowserControl(browser::WindowId parent, std::string_view url, com::IDispatch* external,
                                    browser::IBrowserControl** out);
  void onFocusChange(bool hasFocus) { record_->add(std::string("focus ") + (hasFocus ? "true" : "false")); }

 private:
  struct Timer {
    std::uint32_t interval = 0;
    std::uint64_t due = 0;
    std::uint64_t order = 0;
  };
  struct Window {
    browser::WindowId parent = 0;
    browser::IWindowHandler* handler = nullptr;
    bool visible = false;
    std::map<std::uint32_t, Timer> timers;
    std::map<int, std::uint64_t> watches;  // fd -> watch generation
  };
  struct PendingNavigation {
    Page page;
  };

  std::intptr_t deliver(const browser::Msg& message);
  // Sends one event to what `hit` finds; false when it finds nothing, else the returnValue.
  bool fire(const Hit& hit, const std::string& type, browser::Point at, int button = 0, bool ctrl = false,
            int keyCode = 0, platform::html::Node** target = nullptr);
  void raise(com::DispId id, HostFrame& frame, const std::string& url);
  com::ComPtr<HostDocument> loadDocument(const std::string& url, const std::string& html,
                                         browser::WindowId window);
  void beginOnThread(const Page& page);
  void completeOnThread();
  void loadFrame(const FramePage& frame);
  void closeOnThread();
  // The earliest due timer up to `until`: fires it and returns true.
  bool fireNextTimer(std::uint64_t until);

  TestHost& host_;
  std::string name_;
  std::shared_ptr<Recorder> record_ = std::make_shared<Recorder>();
  HostServices services_{record_};
  browser::WindowId frameWindow_ = 0;
  browser::WindowId contentWindow_ = 0;
  com::ComPtr<HostFrame> top_;
  com::ComPtr<HostSite> site_;
  std::vector<com::ComPtr<HostFrame>> frames_;
  std::unique_ptr<PendingNavigation> pending_;
  com::ComPtr<com::IUnknown> bar_;
  std::vector<com::ComPtr<com::IUnknown>> helpers_;
  std::vector<com::ComPtr<HostBrowserControl>> controls_;
  std::map<browser::WindowId, Window> windows_;
  std::uint64_t clock_ = 0;  // read on the test thread only between calls
  std::uint64_t timerOrder_ = 0;
  bool closed_ = false;
  std::atomic<std::uint64_t> socketReads_{0};
  // Last, so that it stops (running what is queued) before the members above go.
  WindowThread thread_;
};

}  // namespace vindara::testing::browser
