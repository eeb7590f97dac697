#pragma once

#include <string_view>
#include <thread>

#include "platform/browser/HostServices.h"
#include "platform/com/ComPtr.h"
#include "platform/core/Mutex.h"
#include "plugin/help/detail/GifDecoder.h"

// An animated picture that plays itself on a dialog's picture area: its frames go, one after
// the other, to the area's frame surface from a worker thread, each followed by its own delay.
// Frames are read when the picture is made and composed by the worker as it shows them.
// Owned by the dialog that shows it; created, started and destroyed on the dialog's thread.
// The worker only hands frames to the surface and waits on the exit and play states.
namespace vdrabar {

class AnimatedGif {
 public:
  // From the bytes of a GIF file; a picture that cannot be read is left unloaded.
  explicit AnimatedGif(std::string_view bytes);
  // From resource `name` of `type` in the resource table `resources`; unloaded when missing.
  AnimatedGif(std::string_view resources, std::string_view type, std::string_view name);
  ~AnimatedGif() { destroy(); }
  AnimatedGif(const AnimatedGif&) = delete;
  AnimatedGif& operator=(const AnimatedGif&) = delete;

  bool loaded() const { return !picture_.frames.empty(); }
  std::size_t frameCount() const { return picture_.frames.size(); }
  // The frames as read, with their delays (composed only while playing).
  const GifAnimation& picture() const { return picture_; }
  // Whether start made a worker (until destroy).
  bool started() const { return worker_.joinable(); }

  // Starts the worker on `surface` when loaded with more than one frame and not yet started;
  // otherwise does nothing. The host shows the frames at the area's top-left corner.
  void start(platform::com::ComPtr<platform::browser::IFrameSurface> surface) EXCLUDES(mutex_);
  // Holds the picture on its current frame, and lets it go on.
  void pause() EXCLUDES(mutex_);
  void play() EXCLUDES(mutex_);
  // Stops the worker and waits for it, at once even in the middle of a delay or a pause.
  void destroy() EXCLUDES(mutex_);

 private:
  void run(platform::com::ComPtr<platform::browser::IFrameSurface> surface) EXCLUDES(mutex_);

  const GifAnimation picture_;
  platform::Mutex mutex_;
  platform::ConditionVariable changed_;
  bool exit_ GUARDED_BY(mutex_) = false;    // the exit event: set once, by destroy
  bool playing_ GUARDED_BY(mutex_) = true;  // the play event: starts set
  std::thread worker_;                      // only the owner's thread starts and joins it
};

}  // namespace vdrabar
