#include "platform/ui/ScrollBar.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

#include "platform/ui/detail/QtConvert.h"

namespace platform::ui {

namespace {

// The toolkit's bar, with its trough in the colour the owning window's parent asks for.
class ColouredScrollBar final : public QScrollBar {
 public:
  ColouredScrollBar(ScrollBar& owner, QWidget* parent) : QScrollBar(Qt::Vertical, parent), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;  // the option starts with none
    if (isSliderDown()) {
      option.activeSubControls = QStyle::SC_ScrollBarSlider;
      option.state |= QStyle::State_Sunken;
    }
    // Asked on every paint, as the desktop asks, so a parent may change its answer.
    if (auto colors = owner_.colorsFromParent()) {
      painter.fillRect(rect(), detail::toQColor(colors->background));
      option.subControls &= ~QStyle::SC_ScrollBarGroove;
    }
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  }

 private:
  ScrollBar& owner_;
};

QScrollBar* bar(QWidget* w) { return qobject_cast<QScrollBar*>(w); }

}  // namespace

QWidget* ScrollBar::makeWidget(QWidget* parent) {
  auto* scrollBar = new ColouredScrollBar(*this, parent);
  QObject::connect(scrollBar, &QAbstractSlider::actionTriggered, [this](int action) { report(action); });
  QObject::connect(scrollBar, &QAbstractSlider::sliderReleased, [this] {
    Window* owner = this->parent();
    if (owner == nullptr) return;
    owner->dispatchVScroll(scroll::kThumbPosition, position_, this);
    owner->dispatchVScroll(scroll::kEndScroll, 0, this);
  });
  return scrollBar;
}

void ScrollBar::onAttached() { applyToWidget(); }

int ScrollBar::standardWidth() {
  const int width = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return width > 0 ? width : 17;
}

void ScrollBar::setRange(int minimum, int maximum, int page) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  page_ = std::max(0, page);
  position_ = std::clamp(position_, minimum_, maximumPosition());
  applyToWidget();
}

int ScrollBar::maximumPosition() const { return std::max(minimum_, maximum_ - std::max(page_, 1) + 1); }

void ScrollBar::setPosition(int position) {
  position_ = std::clamp(position, minimum_, maximumPosition());
  if (auto* scrollBar = bar(widget())) {
    scrollBar->setSliderPosition(position_);
    scrollBar->setValue(position_);
  }
}

void ScrollBar::applyToWidget() {
  auto* scrollBar = bar(widget());
  if (scrollBar == nullptr) return;
  const QSignalBlocker quiet(scrollBar);
  scrollBar->setRange(minimum_, maximumPosition());
  scrollBar->setPageStep(std::max(page_, 1));
  scrollBar->setSingleStep(1);
  scrollBar->setValue(position_);
}

void ScrollBar::report(int action) {
  auto* scrollBar = bar(widget());
  if (scrollBar == nullptr) return;
  int code = -1;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      code = scroll::kLineUp;
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      code = scroll::kLineDown;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = scroll::kPageUp;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = scroll::kPageDown;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = scroll::kTop;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = scroll::kBottom;
      break;
    case QAbstractSlider::SliderMove:
      code = scroll::kThumbTrack;
      break;
    default:
      return;
  }
  const int proposed = scrollBar->sliderPosition();
  // The toolkit has already moved its slider; only the parent may move it, through setPosition.
  scrollBar->setSliderPosition(position_);
  if (parent() != nullptr)
    parent()->dispatchVScroll(code, code == scroll::kThumbTrack ? proposed : position_, this);
}

bool ScrollBar::onMouseWheel(int delta, Point at) {
  if (parent() == nullptr) return false;
  const Rect placed = geometry();
  parent()->dispatchMouseWheel(delta, {at.x + placed.left, at.y + placed.top});
  return true;
}

}  // namespace platform::ui
