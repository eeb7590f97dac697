// Loading the capture help's animation ("DEMO", every frame composed and every delay read) as
// the help dialog does, beside giflib's bare decode of the same bytes.
#include <benchmark/benchmark.h>

#include <gif_lib.h>

#include <cstring>

#include "platform/version/ModuleResources.h"
#include "plugin/help/AnimatedGif.h"
#include "plugin/module/ModuleInfo.h"

namespace {

std::string_view demoBytes() {
  static const std::string_view bytes =
      platform::findResource(vdrabar::ownResources(), "GIF", "DEMO").value();
  return bytes;
}

void BM_AnimatedGifLoad(benchmark::State& state) {
  for (auto _ : state) {
    vdrabar::AnimatedGif picture(vdrabar::ownResources(), "GIF", "DEMO");
    if (picture.frameCount() < 2) state.SkipWithError("DEMO did not load");
    benchmark::DoNotOptimize(picture.picture().frames.data());
  }
}
BENCHMARK(BM_AnimatedGifLoad)->Unit(benchmark::kMicrosecond);

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
};

int readBytes(GifFileType* file, GifByteType* into, int wanted) {
  auto* reader = static_cast<Reader*>(file->UserData);
  const std::size_t count = std::min(static_cast<std::size_t>(wanted), reader->bytes.size() - reader->at);
  std::memcpy(into, reader->bytes.data() + reader->at, count);
  reader->at += count;
  return static_cast<int>(count);
}

void BM_GiflibBareDecode(benchmark::State& state) {
  for (auto _ : state) {
    Reader reader{demoBytes()};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readBytes, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) state.SkipWithError("giflib refused DEMO");
    benchmark::DoNotOptimize(gif->SavedImages);
    DGifCloseFile(gif, &error);
  }
}
BENCHMARK(BM_GiflibBareDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
