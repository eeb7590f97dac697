#include "browser/FdWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/browser/Window.h"

namespace vindara::testing::browser {

using platform::browser::kFdClose;
using platform::browser::kFdRead;

FdWatcher::FdWatcher() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), thread_([this] { run(); }) {}

FdWatcher::~FdWatcher() {
  {
    platform::MutexLock lock(mutex_);
    stopping_ = true;
  }
  wake();
  thread_.join();
}

void FdWatcher::wake() {
  const std::uint64_t one = 1;
  (void)!write(wakeFd_.get(), &one, sizeof one);
}

std::uint64_t FdWatcher::watch(int fd, std::uint32_t events, Report report) {
  std::uint64_t generation = 0;
  {
    platform::MutexLock lock(mutex_);
    generation = nextGeneration_++;
    watches_[fd] = Watch{events, std::move(report), generation, true};
  }
  wake();
  return generation;
}

void FdWatcher::unwatch(int fd) {
  {
    platform::MutexLock lock(mutex_);
    watches_.erase(fd);
  }
  wake();
  platform::MutexLock waitForReport(reporting_);
}

void FdWatcher::rearm(int fd, std::uint64_t generation) {
  {
    platform::MutexLock lock(mutex_);
    auto found = watches_.find(fd);
    if (found == watches_.end() || found->second.generation != generation) return;
    found->second.armed = true;
  }
  wake();
}

bool FdWatcher::watching(int fd, std::uint64_t generation) const {
  platform::MutexLock lock(mutex_);
  auto found = watches_.find(fd);
  return found != watches_.end() && found->second.generation == generation;
}

void FdWatcher::run() {
  std::vector<pollfd> polled;
  std::vector<std::uint64_t> generations;  // the watch each polled entry (but the first) stood for
  while (true) {
    polled.assign(1, pollfd{wakeFd_.get(), POLLIN, 0});
    generations.assign(1, 0);
    {
      platform::MutexLock lock(mutex_);
      if (stopping_) return;
      for (const auto& [fd, watch] : watches_) {
        if (!watch.armed) continue;
        polled.push_back(pollfd{fd, POLLIN | POLLRDHUP, 0});
        generations.push_back(watch.generation);
      }
    }
    if (poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (polled[0].revents) {
      std::uint64_t count = 0;
      (void)!read(wakeFd_.get(), &count, sizeof count);
    }
    for (std::size_t i = 1; i < polled.size(); ++i) {
      if (polled[i].revents) examine(polled[i], generations[i]);
    }
  }
}

void FdWatcher::examine(const pollfd& entry, std::uint64_t generation) {
  // Held from before the descriptor is touched until its report has run: unwatch() waits for
  // it, so once unwatch() returns the descriptor may be closed (and its number reused) safely.
  platform::MutexLock reporting(reporting_);
  if (!watching(entry.fd, generation)) return;  // ended, or replaced, since it was polled
  // Tell a read from a close by peeking: bytes waiting are a read (the close follows once they
  // are read), end of stream is a close, an error is a close with its number.
  std::uint32_t event = 0;
  int error = 0;
  if (entry.revents & (POLLERR | POLLNVAL)) {
    socklen_t size = sizeof error;
    if (getsockopt(entry.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error == 0) error = ECONNRESET;
    event = kFdClose;
  } else {
    char byte = 0;
    const ssize_t peeked = recv(entry.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0) {
      event = kFdRead;
    } else if (peeked == 0) {
      event = kFdClose;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      event = kFdClose;
      error = errno;
    }
  }
  if (!event) return;
  Report report;
  {
    platform::MutexLock lock(mutex_);
    auto found = watches_.find(entry.fd);
    if (found == watches_.end() || found->second.generation != generation) return;
    if (!found->second.armed || !(found->second.events & event)) {
      // Not asked for: a close nobody waits for ends the watch, a read rests until rearmed.
      found->second.armed = false;
      return;
    }
    found->second.armed = false;
    if (event == kFdClose) {
      report = std::move(found->second.report);
      watches_.erase(found);
    } else {
      report = found->second.report;
    }
  }
  report(event, error, generation);
}

}  // namespace vindara::testing::browser
