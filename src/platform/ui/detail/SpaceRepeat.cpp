#include "platform/ui/detail/SpaceRepeat.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <optional>

namespace platform::ui::detail {
namespace {

// The X server's own delay is 660 ms; desktop keyboard settings go no lower than 100 ms.
constexpr quint64 kShortestRepeatDelay = 100;  // milliseconds

class SpaceRepeatFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      pressedAt_.reset();
      releasedAt_.reset();
      return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool space = key->key() == Qt::Key_Space && !key->isAutoRepeat();
    const quint64 time = key->timestamp();
    if (event->type() == QEvent::KeyPress) {
      const bool missedRepeat = space && releasedAt_ == time;
      releasedAt_.reset();
      if (space && !missedRepeat) pressedAt_ = time;
      return missedRepeat;
    }
    releasedAt_.reset();
    // A key repeats only once it has been held for the keyboard's repeat delay. A quicker tap is
    // no hold, and a program may well press again within the millisecond it let go.
    if (space && pressedAt_ && time >= *pressedAt_ + kShortestRepeatDelay) releasedAt_ = time;
    return false;
  }

 private:
  std::optional<quint64> pressedAt_;   // the last space press let through
  std::optional<quint64> releasedAt_;  // the last key event, when it was a space release after a hold
};

}  // namespace

void dropMissedSpaceRepeats(QAbstractButton* button) {
  button->installEventFilter(new SpaceRepeatFilter(button));
}

}  // namespace platform::ui::detail
