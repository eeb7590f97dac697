#include "platform/ui/detail/SpaceRepeat.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <optional>

namespace platform::ui::detail {
namespace {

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
    // A repeat comes only after the key was held a while: a press and release with one time stamp
    // (or none, 0) come from a program, which may well press again within the same millisecond.
    if (space && time != 0 && pressedAt_ && *pressedAt_ != time) releasedAt_ = time;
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
