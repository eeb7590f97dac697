#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Util/ConfigFile.h"
#include "platform/core/FileStamp.h"
#include "platform/core/Mutex.h"

namespace util {

// What a reader makes of a settings file (compiled patterns, a list), made anew only when the file
// may have changed since it was last read: a reader that must see every edit at its next use pays
// a stat(2) instead of a read and the making (see platform::FileStamp for when a file counts as
// unchanged). Any thread may call get(); a value given out stays valid for as long as it is held,
// even after a newer one replaced it.
template <class T>
class SettingsCache {
 public:
  // `make` turns the loaded file into the value; it runs under the cache's lock.
  explicit SettingsCache(std::function<T(ConfigFile&)> make) : make_(std::move(make)) {}
  SettingsCache(const SettingsCache&) = delete;
  SettingsCache& operator=(const SettingsCache&) = delete;

  // The value for the file `fileName` as it is now.
  std::shared_ptr<const T> get(const std::string& fileName) {
    platform::MutexLock lock(mutex_);
    if (value_ != nullptr && fileName == fileName_ &&
        platform::FileStamp::of(fileName).unchangedSince(stamp_)) {
      return value_;
    }
    ConfigFile file(fileName);
    value_ = std::make_shared<const T>(make_(file));
    fileName_ = fileName;
    stamp_ = file.stamp();
    return value_;
  }

 private:
  const std::function<T(ConfigFile&)> make_;
  platform::Mutex mutex_;
  std::string fileName_ GUARDED_BY(mutex_);
  platform::FileStamp stamp_ GUARDED_BY(mutex_);  // of the file as it was read for value_
  std::shared_ptr<const T> value_ GUARDED_BY(mutex_);
};

}  // namespace util
