#pragma once

#include <deque>
#include <memory>

#include "browser/Recorder.h"
#include "platform/browser/HostServices.h"
#include "platform/com/Object.h"
#include "platform/core/Mutex.h"

// The test host's message boxes, popup menus and modal dialogs: answered by script and
// recorded. The test queues answers (any thread); the window's thread takes them in order.
//   "messagebox <caption>|<text> <style> -> <answer>"
//   "menu <x>,<y> <id>:<text>;... -> <command>"
//   "dialog <caption> <cx>x<cy> <kind>:<id>:<text>;..."   "dialog icon <width>"
//   "paint <control> text|bitmap ..."     what a painted area drew
//   "frame <control> <n> <w>x<h> <rrggbb>" a frame handed to a picture area's surface
//   "dialog closed <id> <checked>"
namespace vindara::testing::browser {

namespace com = platform::com;
namespace browser = platform::browser;

// How the next dialog ends: after `waitForFrames` frames reached its surfaces (at most ten
// seconds), closed with `closeWith`, its box in state `boxChecked`.
struct DialogScript {
  int closeWith = browser::kIdOk;
  bool boxChecked = false;
  std::size_t waitForFrames = 0;
};

class HostServices {
 public:
  explicit HostServices(std::shared_ptr<Recorder> record) : record_(std::move(record)) {}

  // Unanswered, a message box answers kIdCancel, a menu 0 and a dialog kIdCancel, unticked.
  void answerMessageBox(int answer);
  void answerMenu(std::uint32_t command);
  void answerDialog(DialogScript script);

  // On the window's thread.
  com::HRESULT messageBox(std::string_view text, std::string_view caption, std::uint32_t style, int* answer);
  com::HRESULT popupMenu(browser::Point at, std::span<const browser::MenuItem> items, std::uint32_t* command);
  com::HRESULT runDialog(const browser::DialogTemplate& dialog, browser::IDialogHandler* handler,
                         browser::DialogResult* result);

 private:
  std::shared_ptr<Recorder> record_;
  platform::Mutex mutex_;
  std::deque<int> boxAnswers_ GUARDED_BY(mutex_);
  std::deque<std::uint32_t> menuAnswers_ GUARDED_BY(mutex_);
  std::deque<DialogScript> dialogAnswers_ GUARDED_BY(mutex_);
};

}  // namespace vindara::testing::browser
