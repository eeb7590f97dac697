#pragma once

#include <chrono>
#include <functional>

#include "Ui/popups/detail/VdraPopupGeometry.h"

namespace Vdra {

// The slide of a popup as a state machine: phases idle -> sliding in (timer 1) -> staying
// (timer 2) -> sliding out (timer 3) -> idle. It decides which timer runs with which interval
// and where the popup stands; the window (Vdra::PopupDlg) starts that timer on the window layer,
// feeds its expiries back through onTimer() and places itself at position(). Owned by its popup;
// GUI thread only.
//
// The steps follow the clock, not the count of expiries: each expiry of the slide timers moves
// one 2-pixel step per whole step period passed since the last step (all at once when the
// period is 0), so a slide takes its given time even when the window layer's timers fire
// later or coarser than asked (its shortest interval is 10 ms).
class VdraPopupSlide {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Millis = std::chrono::milliseconds;

  enum Phase { PHASE_IDLE = 0, PHASE_SLIDING_IN = 1, PHASE_STAYING = 2, PHASE_SLIDING_OUT = 3 };
  enum TimerId : unsigned { NO_TIMER = 0, TIMER_SLIDE_IN = 1, TIMER_STAY = 2, TIMER_SLIDE_OUT = 3 };
  static constexpr int kStep = 2;

  explicit VdraPopupSlide(Clock clock);

  // A new question for the popup (the slide part of Show): in phase idle the popup starts at
  // the placement's start; sliding in it goes on; staying it stays the whole stay time again;
  // sliding out it jumps to the fully shown position and stays.
  void show(const PopupPlacement& placement, Millis slideIn, Millis stay, Millis slideOut);

  // An expiry of timer `id`. Returns true when the popup has slid out and is to close and answer.
  bool onTimer(unsigned id);

  // The mouse came over the popup (true) or left it (false).
  void setHover(bool hover);

  // The popup closed (by a button or after sliding out): no timer, phase idle.
  void reset();

  Phase phase() const { return phase_; }
  bool hover() const { return hover_; }
  unsigned timer() const { return timer_; }
  // The interval to give the running timer, in whole milliseconds (at least 1).
  unsigned timerInterval() const { return timerInterval_; }
  // Counts the timer (re)starts, so the window sees a restart with the same id and interval.
  unsigned timerStarts() const { return timerStarts_; }
  int x() const { return x_; }
  int y() const { return y_; }
  // Rows of the popup shown now (the whole height but at the bottom edge while sliding).
  int visibleHeight() const { return place_.height - hiddenRows_; }

 private:
  using Duration = std::chrono::steady_clock::duration;

  void startTimer(TimerId id, Duration interval);
  void startSlide(TimerId id, Duration period);
  // Steps due since the last step, at most `remaining`.
  int dueSteps(int remaining);
  void stepIn();
  void stepOut();
  int stepsToShown() const;
  int stepsToStart() const;

  Clock clock_;
  PopupPlacement place_;
  Phase phase_ = PHASE_IDLE;
  bool hover_ = false;
  Duration stay_{};
  Duration slideInPeriod_{};
  Duration slideOutPeriod_{};
  TimerId timer_ = NO_TIMER;
  unsigned timerInterval_ = 0;
  unsigned timerStarts_ = 0;
  Duration stepPeriod_{};
  std::chrono::steady_clock::time_point lastStep_{};
  int x_ = 0;
  int y_ = 0;
  int hiddenRows_ = 0;
};

}  // namespace Vdra
