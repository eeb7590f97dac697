#include "plugin/help/AnimatedGif.h"

#include <chrono>

#include "platform/version/ModuleResources.h"

namespace vdrabar {
namespace {

GifAnimation decodeOrNothing(std::optional<std::string_view> bytes) {
  if (!bytes) return {};
  std::optional<GifAnimation> picture = decodeGif(*bytes);
  return picture ? std::move(*picture) : GifAnimation{};
}

}  // namespace

AnimatedGif::AnimatedGif(std::string_view bytes) : picture_(decodeOrNothing(bytes)) {}

AnimatedGif::AnimatedGif(std::string_view resources, std::string_view type, std::string_view name)
    : picture_(decodeOrNothing(platform::findResource(resources, type, name))) {}

void AnimatedGif::start(platform::com::ComPtr<platform::browser::IFrameSurface> surface) {
  if (frameCount() < 2 || !surface || worker_.joinable()) return;
  {
    platform::MutexLock lock(mutex_);
    if (exit_) return;  // destroyed already
  }
  worker_ = std::thread([this, surface = std::move(surface)]() mutable { run(std::move(surface)); });
}

void AnimatedGif::pause() {
  platform::MutexLock lock(mutex_);
  playing_ = false;
}

void AnimatedGif::play() {
  platform::MutexLock lock(mutex_);
  playing_ = true;
  changed_.notify_all();
}

void AnimatedGif::destroy() {
  {
    platform::MutexLock lock(mutex_);
    playing_ = true;  // a paused worker must see the exit
    exit_ = true;
    changed_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
}

// Each frame is shown for its own delay: frame p, then the wait of delay p, then frame p + 1.
void AnimatedGif::run(platform::com::ComPtr<platform::browser::IFrameSurface> surface) {
  const std::size_t count = picture_.frames.size();
  GifCanvas canvas(picture_);
  std::size_t frame = 0;
  platform::MutexLock lock(mutex_);
  for (;;) {
    while (!exit_ && !playing_) changed_.wait(lock);
    if (exit_) return;
    lock.unlock();
    surface->PresentFrame(canvas.frame(frame));
    const auto delay = std::chrono::milliseconds(10) * picture_.frames[frame].delay;
    frame = (frame + 1) % count;
    lock.lock();
    const auto until = std::chrono::steady_clock::now() + delay;
    while (!exit_ && std::chrono::steady_clock::now() < until) changed_.waitUntil(lock, until);
    if (exit_) return;
  }
}

}  // namespace vdrabar
