#pragma once

class QAbstractButton;

namespace platform::ui::detail {

// Makes a held space bar click `button` once. X11 repeats a held key as a release and a press
// with one time stamp; the toolkit marks the pair as auto-repeated only when the press is already
// queued behind the release as it reads it, which it need not be on a busy machine. A pair it
// misses clicks on the release and holds the button down again on the press, to click a second
// time when the key is let go. A space press stamped with the time of the release just before it,
// when that release ended a hold longer than any repeat delay, is such a repeat and is dropped.
// The filter lives as long as the button; GUI thread.
void dropMissedSpaceRepeats(QAbstractButton* button);

}  // namespace platform::ui::detail
