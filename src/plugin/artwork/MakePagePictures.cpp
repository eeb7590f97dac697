// Draws the bar page's pictures and the capture help's animation at build time:
//   image-251.bmp   the empty picture of the Image field, 203 x 67
//   image-253.bmp   the help mark of the capture header, 15 x 15
//   image-254.bmp ... image-259.bmp   the Capture, Cancel and Save buttons, 90 x 34, each
//                   inactive (grey) and active (green)
//   demo.gif        the capture help's animation, 482 x 333: a selection travels from a page
//                   into the bar's Item field
// The bitmaps are 8-bit with a palette; the animation is a GIF89a written with giflib.
// Usage: MakePagePictures <output folder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "GifEncoder.h"

namespace {

using vdrabar::artwork::GifFrame;
using vdrabar::artwork::Rgb;

// The colours every picture draws with, by palette index.
enum Ink : std::uint8_t {
  kWhite,
  kBlack,
  kGreen,
  kDarkGreen,
  kLightGreen,
  kGrey,
  kDarkGrey,
  kLightGrey,
  kBlue,
  kYellow,
  kLightBlue,
  kPageGrey,
  kInkCount
};
const std::vector<Rgb> kPalette = {
    {255, 255, 255}, {0, 0, 0},       {12, 179, 11}, {6, 110, 6},     {150, 230, 140}, {176, 176, 176},
    {96, 96, 96},    {223, 223, 223}, {0, 102, 204}, {255, 236, 110}, {173, 216, 230}, {238, 238, 238},
};

// A picture of palette indices.
struct Canvas {
  int width;
  int height;
  std::vector<std::uint8_t> pixels;

  Canvas(int w, int h, Ink background)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, background) {}

  void set(int x, int y, Ink ink) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y) * width + x] = ink;
  }
  void fill(int left, int top, int right, int bottom, Ink ink) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) set(x, y, ink);
  }
  void frame(int left, int top, int right, int bottom, Ink ink) {
    fill(left, top, right, top + 1, ink);
    fill(left, bottom - 1, right, bottom, ink);
    fill(left, top, left + 1, bottom, ink);
    fill(right - 1, top, right, bottom, ink);
  }
  // A rectangle with its corners cut off by `r` pixels, filled, with an outline.
  void roundedBox(int left, int top, int right, int bottom, int r, Ink face, Ink outline) {
    for (int y = top; y < bottom; ++y) {
      const int fromEdge = std::min(y - top, bottom - 1 - y);
      const int inset = fromEdge < r ? r - fromEdge : 0;
      for (int x = left + inset; x < right - inset; ++x) {
        const bool edge = y == top || y == bottom - 1 || x == left + inset || x == right - inset - 1;
        set(x, y, edge ? outline : face);
      }
    }
  }
  void disc(int cx, int cy, int r, Ink ink) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r + r) set(cx + x, cy + y, ink);
  }
};

// A 5 x 7 pixel face for the few letters the pictures show, row by row.
const std::map<char, std::array<std::string_view, 7>> kGlyphs = {
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'c', {".....", ".....", ".####", "#....", "#....", "#....", ".####"}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    {'p', {".....", ".....", "####.", "#...#", "####.", "#....", "#...."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'t', {"..#..", "..#..", "#####", "..#..", "..#..", "..#..", "...##"}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};

// Writes `text` with its top-left corner at x, y, each glyph pixel `scale` pixels square and one
// pixel between the letters.
void drawText(Canvas& canvas, int x, int y, std::string_view text, int scale, Ink ink) {
  for (char c : text) {
    const auto glyph = kGlyphs.find(c);
    for (int row = 0; glyph != kGlyphs.end() && row < 7; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (glyph->second[row][column] == '#')
          canvas.fill(x + column * scale, y + row * scale, x + (column + 1) * scale, y + (row + 1) * scale,
                      ink);
      }
    }
    x += 5 * scale + 1;
  }
}

int textWidth(std::string_view text, int scale) {
  return static_cast<int>(text.size()) * (5 * scale + 1) - 1;
}

Canvas button(std::string_view label, bool active) {
  Canvas canvas(90, 34, kWhite);
  canvas.roundedBox(1, 1, 89, 33, 5, active ? kGreen : kLightGrey, active ? kDarkGreen : kGrey);
  canvas.fill(6, 4, 84, 6, active ? kLightGreen : kWhite);  // a highlight along the top
  drawText(canvas, (90 - textWidth(label, 2)) / 2, 10, label, 2, active ? kWhite : kGrey);
  return canvas;
}

// The empty Image field: a dashed frame around a landscape sketch.
Canvas emptyImage() {
  Canvas canvas(203, 67, kPageGrey);
  for (int x = 0; x < 203; ++x) {
    if (x % 6 < 3) {
      canvas.set(x, 0, kGrey);
      canvas.set(x, 66, kGrey);
    }
  }
  for (int y = 0; y < 67; ++y) {
    if (y % 6 < 3) {
      canvas.set(0, y, kGrey);
      canvas.set(202, y, kGrey);
    }
  }
  canvas.frame(80, 14, 124, 52, kGrey);
  canvas.disc(112, 24, 4, kGrey);
  for (int y = 0; y < 20; ++y) {
    const int half = y;  // a mountain, one pixel wider on each side per row
    canvas.fill(std::max(81, 96 - half), 31 + y, std::min(123, 97 + half), 32 + y, kGrey);
  }
  return canvas;
}

Canvas helpMark() {
  Canvas canvas(15, 15, kWhite);
  canvas.disc(7, 7, 7, kBlue);
  drawText(canvas, 5, 4, "?", 1, kWhite);
  return canvas;
}

// An 8-bit .bmp file of the canvas: bottom-up rows padded to four bytes, the whole palette.
std::string bitmapFile(const Canvas& canvas) {
  auto put16 = [](std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
  };
  const int rowBytes = (canvas.width + 3) & ~3;
  const std::uint32_t offset = 14 + 40 + 4 * kInkCount;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * canvas.height);
  std::string out = "BM";
  put32(out, offset + imageSize);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(canvas.width));
  put32(out, static_cast<std::uint32_t>(canvas.height));
  put16(out, 1);
  put16(out, 8);
  put32(out, 0);  // uncompressed
  put32(out, imageSize);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, kInkCount);
  put32(out, 0);
  for (const Rgb& c : kPalette) {
    out += static_cast<char>(c[2]);
    out += static_cast<char>(c[1]);
    out += static_cast<char>(c[0]);
    out += '\0';
  }
  for (int y = canvas.height - 1; y >= 0; --y) {
    out.append(reinterpret_cast<const char*>(&canvas.pixels[static_cast<std::size_t>(y) * canvas.width]),
               static_cast<std::size_t>(canvas.width));
    out.append(static_cast<std::size_t>(rowBytes - canvas.width), '\0');
  }
  return out;
}

// The capture help's animation: a product page on the left, the bar's form on the right; the
// price is highlighted, clicked, carried over and dropped into the Price field.
constexpr int kDemoWidth = 482;
constexpr int kDemoHeight = 333;

void arrow(Canvas& canvas, int x, int y) {
  for (int row = 0; row < 16; ++row) {
    canvas.fill(x, y + row, x + std::min(row, 10) / 2 + 1, y + row + 1, kBlack);
    if (row > 1 && row < 12) canvas.fill(x + 1, y + row, x + row / 2, y + row + 1, kWhite);
  }
}

Canvas demoScene(int step) {
  Canvas canvas(kDemoWidth, kDemoHeight, kWhite);
  // The visited page: a title bar, a picture and lines of text.
  canvas.frame(8, 8, 300, 325, kGrey);
  canvas.fill(9, 9, 299, 30, kLightGrey);
  canvas.fill(20, 44, 140, 140, kLightBlue);
  for (int line = 0; line < 9; ++line)
    canvas.fill(20, 160 + line * 16, 260 - (line % 3) * 40, 168 + line * 16, kPageGrey);
  const bool highlighted = step >= 1 && step <= 2;
  canvas.fill(156, 60, 236, 76, highlighted ? kYellow : kPageGrey);
  canvas.frame(156, 60, 236, 76, highlighted ? kDarkGrey : kPageGrey);
  // The bar: its header and three fields, the second of which takes the drop.
  canvas.frame(316, 8, 474, 325, kGrey);
  canvas.fill(317, 9, 473, 30, kGreen);
  for (int field = 0; field < 3; ++field) {
    const int top = 50 + field * 60;
    canvas.fill(326, top, 390, top + 6, kDarkGrey);
    canvas.frame(326, top + 12, 464, top + 36, field == 1 && step >= 3 ? kGreen : kGrey);
  }
  if (step >= 4) canvas.fill(332, 128, 412, 140, kYellow);
  // The pointer: on the price, on its way, over the field, then resting beside it.
  const int pointer[][2] = {{120, 90}, {196, 70}, {270, 100}, {380, 128}, {430, 150}, {430, 150}};
  arrow(canvas, pointer[step][0], pointer[step][1]);
  if (step == 2)
    canvas.fill(pointer[step][0] + 10, pointer[step][1] + 14, pointer[step][0] + 60, pointer[step][1] + 24,
                kYellow);  // the selection carried along
  return canvas;
}

// The scenes as frames: the first whole, the others as the rectangle that changed, so the
// decoder composes them over what was there.
std::vector<GifFrame> demoFrames() {
  const int delays[] = {120, 60, 60, 80, 60, 250};
  std::vector<GifFrame> frames;
  Canvas previous(kDemoWidth, kDemoHeight, kWhite);
  for (int step = 0; step < 6; ++step) {
    const Canvas scene = demoScene(step);
    int left = kDemoWidth, top = kDemoHeight, right = 0, bottom = 0;
    for (int y = 0; y < kDemoHeight; ++y) {
      for (int x = 0; x < kDemoWidth; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * kDemoWidth + x;
        if (step > 0 && scene.pixels[at] == previous.pixels[at]) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
    }
    if (right <= left) left = top = 0, right = bottom = 1;
    GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = right - left;
    frame.height = bottom - top;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        frame.pixels.push_back(scene.pixels[static_cast<std::size_t>(y) * kDemoWidth + x]);
    frame.delay = delays[step];
    frames.push_back(std::move(frame));
    previous = scene;
  }
  return frames;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::pair<int, Canvas> pictures[] = {
      {251, emptyImage()},
      {253, helpMark()},
      {254, button("Capture", false)},
      {255, button("Capture", true)},
      {256, button("Cancel", false)},
      {257, button("Cancel", true)},
      {258, button("Save", false)},
      {259, button("Save", true)},
  };
  bool ok = true;
  for (const auto& [id, canvas] : pictures)
    ok = writeFile(folder + "image-" + std::to_string(id) + ".bmp", bitmapFile(canvas)) && ok;
  ok = writeFile(folder + "demo.gif",
                 vdrabar::artwork::encodeGif(kDemoWidth, kDemoHeight, kPalette, demoFrames())) &&
       ok;
  if (!ok) {
    std::fprintf(stderr, "cannot write the pictures to %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
