// Draws the plug-in's toolbar button (a bee) at build time: button.ico (icon 201),
// button-hot.ico (icon 202, the highlighted button) and toolbox.bmp (bitmap 102).
// Usage: MakeButtonArtwork <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

Rgba over(Rgba top, Rgba below) {
  const double a = top.a + below.a * (1 - top.a);
  if (a <= 0) return {};
  auto mix = [&](double t, double u) { return (t * top.a + u * below.a * (1 - top.a)) / a; };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

// The bee at one point of the unit square (y down).
Rgba beeAt(double x, double y, bool hot) {
  const Rgba yellow = hot ? Rgba{1.0, 0.72, 0.15, 1} : Rgba{0.96, 0.77, 0.09, 1};
  const Rgba dark{0.13, 0.12, 0.1, 1};
  const Rgba wing{0.78, 0.9, 1.0, 0.8};
  Rgba colour;
  if (inEllipse(x, y, 0.57, 0.6, 0.33, 0.25)) {
    const int band = static_cast<int>(std::floor((x - 0.3) / 0.12));
    colour = (x > 0.3 && band % 2 == 1) ? dark : yellow;
  } else if (inEllipse(x, y, 0.2, 0.58, 0.13, 0.13)) {
    colour = dark;
  }
  if (inEllipse(x, y, 0.48, 0.3, 0.14, 0.2) || inEllipse(x, y, 0.68, 0.28, 0.13, 0.18)) {
    colour = over(wing, colour);
  }
  if (inEllipse(x, y, 0.9, 0.62, 0.05, 0.03)) colour = dark;  // sting
  return colour;
}

// size x size pixels, top row first, 4x4 samples a pixel.
std::vector<Rgba> draw(int size, bool hot) {
  std::vector<Rgba> pixels(static_cast<std::size_t>(size) * size);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgba sum;
      for (int s = 0; s < 16; ++s) {
        const Rgba c = beeAt((px + (s % 4 + 0.5) / 4) / size, (py + (s / 4 + 0.5) / 4) / size, hot);
        sum.r += c.r * c.a;
        sum.g += c.g * c.a;
        sum.b += c.b * c.a;
        sum.a += c.a;
      }
      Rgba& out = pixels[static_cast<std::size_t>(py) * size + px];
      if (sum.a > 0) out = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16};
    }
  }
  return pixels;
}

void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
char byteOf(double v) {
  return static_cast<char>(static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)));
}

void infoHeader(std::string& out, int width, int height, int bits, std::uint32_t imageSize) {
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));
  put16(out, 1);
  put16(out, static_cast<unsigned>(bits));
  put32(out, 0);  // uncompressed
  put32(out, imageSize);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
}

// One icon image: 32-bit colour bottom-up, then the AND mask (unused with alpha, all zero).
std::string iconImage(int size, bool hot) {
  const auto pixels = draw(size, hot);
  const int maskRow = ((size + 31) / 32) * 4;
  std::string out;
  infoHeader(out, size, size * 2, 32, static_cast<std::uint32_t>(size * size * 4 + maskRow * size));
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const Rgba& p = pixels[static_cast<std::size_t>(y) * size + x];
      out += byteOf(p.b);
      out += byteOf(p.g);
      out += byteOf(p.r);
      out += byteOf(p.a);
    }
  }
  out.append(static_cast<std::size_t>(maskRow * size), '\0');
  return out;
}

std::string icon(bool hot) {
  const int sizes[] = {16, 32};
  std::string images[2] = {iconImage(16, hot), iconImage(32, hot)};
  std::string out;
  put16(out, 0);
  put16(out, 1);  // icon
  put16(out, 2);
  std::uint32_t offset = 6 + 16 * 2;
  for (int i = 0; i < 2; ++i) {
    out += static_cast<char>(sizes[i]);
    out += static_cast<char>(sizes[i]);
    out += '\0';  // true colour
    out += '\0';
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<std::uint32_t>(images[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  return out + images[0] + images[1];
}

// The 16 x 16 toolbox bitmap as a whole .bmp file, 24-bit over the toolbox's grey.
std::string toolboxBitmap() {
  const int size = 16;
  const auto pixels = draw(size, false);
  const Rgba grey{0.75, 0.75, 0.75, 1};
  std::string image;
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const Rgba p = over(pixels[static_cast<std::size_t>(y) * size + x], grey);
      image += byteOf(p.b);
      image += byteOf(p.g);
      image += byteOf(p.r);
    }
  }
  std::string out = "BM";
  put32(out, static_cast<std::uint32_t>(14 + 40 + image.size()));
  put32(out, 0);
  put32(out, 14 + 40);
  infoHeader(out, size, size, 24, static_cast<std::uint32_t>(image.size()));
  return out + image;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  if (!writeFile(folder + "/button.ico", icon(false)) || !writeFile(folder + "/button-hot.ico", icon(true)) ||
      !writeFile(folder + "/toolbox.bmp", toolboxBitmap())) {
    std::fprintf(stderr, "cannot write the artwork to %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
