#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VdraContextMsg.h"
#include "platform/core/Mutex.h"

namespace Vdra {

// Page texts of finished capture contexts, kept for the contexts of the next pages. A context's
// page text is a copy of the connection's (the connection keeps its own for a later template);
// copied into a fresh allocation each time, a page of a megabyte lands on memory the allocator
// has just handed back to the system and pays a page fault every few kilobytes, and how often
// that happens swings with the allocator's heap layout. Copied into a kept text, it lands on
// memory already mapped.
//
// Holds at most kMaxTexts texts of kMinTextBytes to kMaxTextBytes each, kMaxKeptBytes in all;
// anything beyond goes back to the allocator. Shared by the listener's handler and every context
// made from it (a context may outlive the handler). Any thread: the Collector takes, whichever
// task drops a context's last reference gives back.
class VdPageTextPool {
 public:
  static constexpr std::size_t kMinTextBytes = 64 * 1024;  // smaller ones are cheap to allocate
  static constexpr std::size_t kMaxTexts = 16;
  static constexpr std::size_t kMaxTextBytes = std::size_t{4} << 20;
  static constexpr std::size_t kMaxKeptBytes = std::size_t{32} << 20;

  // An empty text with room for `size` bytes when one is kept (the smallest that fits), else an
  // empty text without room.
  std::string take(std::size_t size);

  // Keeps `text` (its content is dropped) while the limits allow.
  void give(std::string text);

  // Texts kept now, and their room in all.
  std::size_t keptTexts();
  std::size_t keptBytes();

 private:
  platform::Mutex mutex_;
  std::vector<std::string> kept_ GUARDED_BY(mutex_);
  std::size_t keptBytes_ GUARDED_BY(mutex_) = 0;  // sum of kept_'s capacities
};

// A capture context whose page text goes back to a pool when the context is destroyed. Made by
// the intake for every context that carries a connection's page.
class VdPooledContextMsg final : public VdraContextMsg {
 public:
  explicit VdPooledContextMsg(std::shared_ptr<VdPageTextPool> pool) : pool_(std::move(pool)) {}
  ~VdPooledContextMsg() override { pool_->give(std::move(pageHtml)); }

  // Sets pageHtml to a copy of `html`, in a kept text when one fits.
  void copyHtml(const std::string& html);

 private:
  std::shared_ptr<VdPageTextPool> pool_;
};

}  // namespace Vdra
