#pragma once

#include <string_view>

#include "platform/draw/Bitmap.h"
#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"

// The drawing context: everything the user interface draws goes through this interface. The
// window layer hands a PainterContext to paint handlers; tests may pass a recording context to
// check geometry without pixels. A context is used by one thread at a time (the one painting).
namespace platform::ui {

// Flags of DrawContext::drawText. Values follow the desktop platform's so that settings written
// with them keep their meaning.
namespace text {
inline constexpr unsigned kLeft = 0x0000;
inline constexpr unsigned kCenter = 0x0001;
inline constexpr unsigned kRight = 0x0002;
inline constexpr unsigned kTop = 0x0000;
inline constexpr unsigned kVCenter = 0x0004;  // only with kSingleLine
inline constexpr unsigned kBottom = 0x0008;   // only with kSingleLine
inline constexpr unsigned kWordBreak = 0x0010;
inline constexpr unsigned kSingleLine = 0x0020;
inline constexpr unsigned kNoClip = 0x0100;
inline constexpr unsigned kCalcRect = 0x0400;  // measure only: nothing is drawn
inline constexpr unsigned kNoPrefix = 0x0800;  // "&" is an ordinary character
inline constexpr unsigned kEndEllipsis = 0x8000;
}  // namespace text

// A pen for lines and outlines.
struct Pen {
  Color color = colors::kBlack;
  int width = 1;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BackgroundMode { Transparent, Opaque };

// The desktop's standard frames.
enum class FrameControl { PushButton, CheckBox, SizeGrip };
namespace frame {
inline constexpr unsigned kPushed = 0x0200;    // push button or check box held down
inline constexpr unsigned kChecked = 0x0400;   // check box ticked
inline constexpr unsigned kInactive = 0x0100;  // disabled look
}  // namespace frame

class DrawContext {
 public:
  virtual ~DrawContext() = default;

  // Each select/set returns what was selected before, so callers can restore it.
  virtual FontSpec selectFont(const FontSpec& font) = 0;
  virtual const FontSpec& font() const = 0;
  virtual Color setTextColor(Color color) = 0;
  virtual Color textColor() const = 0;
  virtual Color setBackColor(Color color) = 0;
  virtual BackgroundMode setBackgroundMode(BackgroundMode mode) = 0;
  virtual Pen selectPen(const Pen& pen) = 0;

  // Measures of the selected font, and the width and height of `text` on one line in it.
  // Texts are UTF-8. "&" is measured as a character; use drawText with kCalcRect to measure
  // with prefix handling.
  virtual TextMetrics textMetrics() const = 0;
  virtual Size textExtent(std::string_view text) const = 0;

  // Draws `text` into `rect` with the flags above, in the text colour (and the background
  // colour behind it when the background mode is opaque), clipped to `rect` unless kNoClip.
  // Without kNoPrefix, "&x" shows x underlined and "&&" shows one "&". With kCalcRect nothing is
  // drawn and `rect` is widened or narrowed to the text's extent (right and bottom move).
  // Returns the height of the text; with kVCenter or kBottom, the distance from rect.top to the
  // bottom of the drawn text.
  virtual int drawText(std::string_view text, Rect& rect, unsigned flags) = 0;

  // drawText in the embossed look of a disabled control.
  virtual void drawDisabledText(std::string_view text, Rect rect, unsigned flags) = 0;

  // A line with the selected pen from `from` up to, not including, `to`.
  virtual void drawLine(Point from, Point to) = 0;
  // Part of the outline of the ellipse in `box`, from `startDegrees` (0 at three o'clock,
  // counter-clockwise) over `spanDegrees`, with the selected pen.
  virtual void drawArc(const Rect& box, int startDegrees, int spanDegrees) = 0;
  virtual void fillRect(const Rect& rect, Color color) = 0;
  // A one-pixel frame just inside `rect`, not filled.
  virtual void frameRect(const Rect& rect, Color color) = 0;
  // The dotted rectangle that marks the keyboard focus.
  virtual void drawFocusRect(const Rect& rect) = 0;
  virtual void drawFrameControl(const Rect& rect, FrameControl kind, unsigned state) = 0;

  // Copies `bitmap` one to one when `target` has its size, otherwise stretches it into `target`
  // (nearest pixel, no smoothing). A null bitmap draws nothing.
  virtual void drawBitmap(const Bitmap& bitmap, const Rect& target) = 0;
  // Blends `bitmap`, stretched to `target`, over what is there with a constant alpha (0-255).
  virtual void alphaBlend(const Bitmap& bitmap, const Rect& target, int constantAlpha) = 0;

  // Limits drawing to `rect` (intersected with the current limit) until restore().
  virtual void save() = 0;
  virtual void clipTo(const Rect& rect) = 0;
  virtual void restore() = 0;
};

}  // namespace platform::ui
