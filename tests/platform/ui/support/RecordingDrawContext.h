#pragma once

#include <string>
#include <vector>

#include "platform/draw/DrawContext.h"

namespace testing_support {

// A drawing context without pixels: a fixed-pitch font (every byte 7 pixels wide, lines 16 high)
// and a list of what was drawn, so tests can check geometry exactly.
class RecordingDrawContext final : public platform::ui::DrawContext {
 public:
  static constexpr int kCharWidth = 7;
  static constexpr int kLineHeight = 16;

  struct Text {
    std::string text;
    platform::ui::Rect rect;
    unsigned flags;
    platform::ui::Color color;
  };
  struct Line {
    platform::ui::Point from;
    platform::ui::Point to;
    platform::ui::Pen pen;
  };
  struct Blit {
    platform::ui::Size source;
    platform::ui::Rect target;
    int alpha;  // 255 for plain copies
  };
  struct Frame {
    platform::ui::Rect rect;
    platform::ui::Color color;
  };

  std::vector<Text> texts;
  std::vector<Line> lines;
  std::vector<Blit> blits;
  std::vector<Frame> frames;
  std::vector<Frame> fills;

  platform::ui::FontSpec selectFont(const platform::ui::FontSpec& f) override {
    return std::exchange(font_, f);
  }
  const platform::ui::FontSpec& font() const override { return font_; }
  platform::ui::Color setTextColor(platform::ui::Color c) override { return std::exchange(textColor_, c); }
  platform::ui::Color textColor() const override { return textColor_; }
  platform::ui::Color setBackColor(platform::ui::Color c) override { return std::exchange(backColor_, c); }
  platform::ui::BackgroundMode setBackgroundMode(platform::ui::BackgroundMode m) override {
    return std::exchange(mode_, m);
  }
  platform::ui::Pen selectPen(const platform::ui::Pen& p) override { return std::exchange(pen_, p); }
  const platform::ui::Pen& pen() const { return pen_; }

  platform::ui::TextMetrics textMetrics() const override {
    platform::ui::TextMetrics m;
    m.height = kLineHeight;
    m.ascent = 12;
    m.descent = 4;
    m.externalLeading = 2;
    m.averageCharWidth = kCharWidth;
    return m;
  }
  platform::ui::Size textExtent(std::string_view text) const override {
    return {static_cast<int>(text.size()) * kCharWidth, kLineHeight};
  }
  int drawText(std::string_view text, platform::ui::Rect& rect, unsigned flags) override {
    namespace t = platform::ui::text;
    if (flags & t::kCalcRect) {
      rect.right = rect.left + textExtent(text).cx;
      rect.bottom = rect.top + kLineHeight;
      return kLineHeight;
    }
    texts.push_back({std::string(text), rect, flags, textColor_});
    if ((flags & t::kSingleLine) && (flags & t::kVCenter))
      return (rect.height() - kLineHeight) / 2 + kLineHeight;
    return kLineHeight;
  }
  void drawDisabledText(std::string_view text, platform::ui::Rect rect, unsigned flags) override {
    texts.push_back({"(disabled)" + std::string(text), rect, flags, textColor_});
  }
  void drawLine(platform::ui::Point from, platform::ui::Point to) override {
    lines.push_back({from, to, pen_});
  }
  void drawArc(const platform::ui::Rect&, int, int) override {}
  void fillRect(const platform::ui::Rect& r, platform::ui::Color c) override { fills.push_back({r, c}); }
  void frameRect(const platform::ui::Rect& r, platform::ui::Color c) override { frames.push_back({r, c}); }
  void drawFocusRect(const platform::ui::Rect&) override {}
  void drawFrameControl(const platform::ui::Rect&, platform::ui::FrameControl, unsigned) override {}
  void drawBitmap(const platform::ui::Bitmap& b, const platform::ui::Rect& target) override {
    blits.push_back({b.size(), target, 255});
  }
  void alphaBlend(const platform::ui::Bitmap& b, const platform::ui::Rect& target, int alpha) override {
    blits.push_back({b.size(), target, alpha});
  }
  void save() override {}
  void clipTo(const platform::ui::Rect&) override {}
  void restore() override {}

 private:
  platform::ui::FontSpec font_;
  platform::ui::Color textColor_ = platform::ui::colors::kBlack;
  platform::ui::Color backColor_ = platform::ui::colors::kWhite;
  platform::ui::BackgroundMode mode_ = platform::ui::BackgroundMode::Opaque;
  platform::ui::Pen pen_;
};

}  // namespace testing_support
