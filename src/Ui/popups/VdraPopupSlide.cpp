#include "Ui/popups/detail/VdraPopupSlide.h"

#include <algorithm>
#include <cstdlib>

namespace Vdra {

namespace {

// Whole milliseconds for the window layer, rounded up and at least 1 (an interval of 0 would
// stop the timer).
unsigned layerInterval(std::chrono::steady_clock::duration interval) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(interval).count();
  return static_cast<unsigned>(std::max<long long>(1, ms));
}

int stepsFor(int distance) {
  return (std::abs(distance) + VdraPopupSlide::kStep - 1) / VdraPopupSlide::kStep;
}

// One step of at most kStep pixels from `from` toward `to`.
int stepToward(int from, int to) {
  if (from < to) return std::min(from + VdraPopupSlide::kStep, to);
  return std::max(from - VdraPopupSlide::kStep, to);
}

}  // namespace

VdraPopupSlide::VdraPopupSlide(Clock clock) : clock_(std::move(clock)) {}

void VdraPopupSlide::show(const PopupPlacement& placement, Millis slideIn, Millis stay, Millis slideOut) {
  if (timer_ == TIMER_STAY || timer_ == TIMER_SLIDE_OUT) timer_ = NO_TIMER;
  stay_ = stay;
  switch (phase_) {
    case PHASE_IDLE: {
      place_ = placement;
      x_ = placement.startX;
      y_ = placement.startY;
      hiddenRows_ = placement.hiddenRows;
      const bool across = placement.edge == POPUP_EDGE_LEFT || placement.edge == POPUP_EDGE_RIGHT;
      const int steps = (across ? placement.width : placement.height) / kStep;
      // Fewer than one step: the period is 0 and the popup moves all at once.
      slideInPeriod_ = steps > 0 ? Duration(slideIn) / steps : Duration{};
      slideOutPeriod_ = steps > 0 ? Duration(slideOut) / steps : Duration{};
      phase_ = PHASE_SLIDING_IN;
      startSlide(TIMER_SLIDE_IN, slideInPeriod_);
      break;
    }
    case PHASE_SLIDING_IN:
      break;
    case PHASE_STAYING:
    case PHASE_SLIDING_OUT:
      // Still sliding in under the mouse: the slide starts the stay when it arrives.
      if (timer_ == TIMER_SLIDE_IN && phase_ == PHASE_STAYING) break;
      timer_ = NO_TIMER;
      startTimer(TIMER_STAY, stay_);
      x_ = place_.shownX;
      y_ = place_.shownY;
      hiddenRows_ = 0;
      phase_ = PHASE_STAYING;
      break;
  }
}

bool VdraPopupSlide::onTimer(unsigned id) {
  if (id != timer_ || timer_ == NO_TIMER) return false;  // an expiry of a timer stopped since
  switch (timer_) {
    case TIMER_SLIDE_IN: {
      phase_ = PHASE_SLIDING_IN;
      for (int n = dueSteps(stepsToShown()); n > 0; --n) stepIn();
      if (stepsToShown() == 0) {
        startTimer(TIMER_STAY, stay_);
        phase_ = PHASE_STAYING;
      }
      return false;
    }
    case TIMER_STAY:
      if (hover_) {
        startTimer(TIMER_STAY, slideOutPeriod_);
      } else {
        startSlide(TIMER_SLIDE_OUT, slideOutPeriod_);
      }
      return false;
    case TIMER_SLIDE_OUT:
      phase_ = PHASE_SLIDING_OUT;
      if (hover_) {
        startSlide(TIMER_SLIDE_IN, slideOutPeriod_);
        return false;
      }
      for (int n = dueSteps(stepsToStart()); n > 0; --n) stepOut();
      if (stepsToStart() == 0) {
        reset();
        return true;
      }
      return false;
    case NO_TIMER:
      break;
  }
  return false;
}

void VdraPopupSlide::setHover(bool hover) {
  hover_ = hover;
  if (phase_ != PHASE_IDLE) phase_ = hover ? PHASE_STAYING : PHASE_SLIDING_OUT;
}

void VdraPopupSlide::reset() {
  timer_ = NO_TIMER;
  timerInterval_ = 0;
  phase_ = PHASE_IDLE;
  hover_ = false;
}

void VdraPopupSlide::startTimer(TimerId id, Duration interval) {
  timer_ = id;
  timerInterval_ = layerInterval(interval);
  ++timerStarts_;
}

void VdraPopupSlide::startSlide(TimerId id, Duration period) {
  startTimer(id, period);
  stepPeriod_ = period;
  lastStep_ = clock_();
}

int VdraPopupSlide::dueSteps(int remaining) {
  if (stepPeriod_ <= Duration::zero()) return remaining;
  const auto now = clock_();
  const auto passed = (now - lastStep_) / stepPeriod_;
  lastStep_ += passed * stepPeriod_;
  return static_cast<int>(std::min<long long>(passed, remaining));
}

int VdraPopupSlide::stepsToShown() const {
  return std::max(stepsFor(place_.shownX - x_), stepsFor(place_.shownY - y_));
}

int VdraPopupSlide::stepsToStart() const {
  return std::max(stepsFor(place_.startX - x_), stepsFor(place_.startY - y_));
}

void VdraPopupSlide::stepIn() {
  x_ = stepToward(x_, place_.shownX);
  y_ = stepToward(y_, place_.shownY);
  if (place_.edge == POPUP_EDGE_BOTTOM) hiddenRows_ = y_ - place_.shownY;
}

void VdraPopupSlide::stepOut() {
  x_ = stepToward(x_, place_.startX);
  y_ = stepToward(y_, place_.startY);
  if (place_.edge == POPUP_EDGE_BOTTOM) hiddenRows_ = y_ - place_.shownY;
}

}  // namespace Vdra
