#pragma once

#include "platform/draw/DrawContext.h"

// A drawing context that moves everything drawn through it by (-origin.x, -origin.y) before
// handing it to another context: what a scrolled window paints with, so that its drawing code
// works in content coordinates. Owns nothing; used on the painting thread for one paint.
class OffsetDrawContext final : public platform::ui::DrawContext {
 public:
  OffsetDrawContext(platform::ui::DrawContext& target, platform::ui::Point origin)
      : target_(target), origin_(origin) {}

  platform::ui::FontSpec selectFont(const platform::ui::FontSpec& font) override {
    return target_.selectFont(font);
  }
  const platform::ui::FontSpec& font() const override { return target_.font(); }
  platform::ui::Color setTextColor(platform::ui::Color color) override { return target_.setTextColor(color); }
  platform::ui::Color textColor() const override { return target_.textColor(); }
  platform::ui::Color setBackColor(platform::ui::Color color) override { return target_.setBackColor(color); }
  platform::ui::BackgroundMode setBackgroundMode(platform::ui::BackgroundMode mode) override {
    return target_.setBackgroundMode(mode);
  }
  platform::ui::Pen selectPen(const platform::ui::Pen& pen) override { return target_.selectPen(pen); }
  platform::ui::TextMetrics textMetrics() const override { return target_.textMetrics(); }
  platform::ui::Size textExtent(std::string_view text) const override { return target_.textExtent(text); }

  int drawText(std::string_view text, platform::ui::Rect& rect, unsigned flags) override;
  void drawDisabledText(std::string_view text, platform::ui::Rect rect, unsigned flags) override {
    target_.drawDisabledText(text, moved(rect), flags);
  }
  void drawLine(platform::ui::Point from, platform::ui::Point to) override {
    target_.drawLine(moved(from), moved(to));
  }
  void drawArc(const platform::ui::Rect& box, int startDegrees, int spanDegrees) override {
    target_.drawArc(moved(box), startDegrees, spanDegrees);
  }
  void fillRect(const platform::ui::Rect& rect, platform::ui::Color color) override {
    target_.fillRect(moved(rect), color);
  }
  void frameRect(const platform::ui::Rect& rect, platform::ui::Color color) override {
    target_.frameRect(moved(rect), color);
  }
  void drawFocusRect(const platform::ui::Rect& rect) override { target_.drawFocusRect(moved(rect)); }
  void drawFrameControl(const platform::ui::Rect& rect, platform::ui::FrameControl kind,
                        unsigned state) override {
    target_.drawFrameControl(moved(rect), kind, state);
  }
  void drawBitmap(const platform::ui::Bitmap& bitmap, const platform::ui::Rect& target) override {
    target_.drawBitmap(bitmap, moved(target));
  }
  void alphaBlend(const platform::ui::Bitmap& bitmap, const platform::ui::Rect& target,
                  int constantAlpha) override {
    target_.alphaBlend(bitmap, moved(target), constantAlpha);
  }
  void save() override { target_.save(); }
  void clipTo(const platform::ui::Rect& rect) override { target_.clipTo(moved(rect)); }
  void restore() override { target_.restore(); }

 private:
  platform::ui::Rect moved(const platform::ui::Rect& rect) const {
    return rect.offset(-origin_.x, -origin_.y);
  }
  platform::ui::Point moved(platform::ui::Point point) const {
    return {point.x - origin_.x, point.y - origin_.y};
  }

  platform::ui::DrawContext& target_;
  platform::ui::Point origin_;
};

inline int OffsetDrawContext::drawText(std::string_view text, platform::ui::Rect& rect, unsigned flags) {
  // A measured rectangle goes back to the caller in its own coordinates.
  platform::ui::Rect box = moved(rect);
  const int height = target_.drawText(text, box, flags);
  rect = box.offset(origin_.x, origin_.y);
  return height;
}
