#pragma once

#include <string_view>

#include "platform/draw/DrawContext.h"

// How the scrolled dialogs measure their texts while laying them out: behind an interface so
// that the layout can be checked with a fixed-width measurer, without a display. Heights include
// the font's external leading, as the dialogs draw their texts with it.
class VdraTextMeasurer {
 public:
  virtual ~VdraTextMeasurer() = default;
  // Width and height of `text` on one line.
  virtual platform::ui::Size lineExtent(std::string_view text) const = 0;
  // Height of `text` broken into lines at word boundaries to fit `width`.
  virtual int wrappedHeight(std::string_view text, int width) const = 0;
};

// The measurer over a drawing context's selected font (the context is only measured with, never
// drawn into). Used on the thread that owns the context.
class VdraContextMeasurer final : public VdraTextMeasurer {
 public:
  explicit VdraContextMeasurer(platform::ui::DrawContext& dc) : dc_(dc) {}
  platform::ui::Size lineExtent(std::string_view text) const override;
  int wrappedHeight(std::string_view text, int width) const override;

 private:
  platform::ui::DrawContext& dc_;
};
