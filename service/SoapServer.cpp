#include "SoapServer.h"

#include <stdsoap2.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <stdexcept>
#include <string_view>

namespace vdrasvc {
namespace {

// What a worker context's user pointer refers to.
struct WorkerSlot {
  const std::string* path;
  void* state;
};

// The runtime's own HTTP header parser, kept so the path check can call it first. Every context
// starts with the same one.
int (*g_defaultParse)(struct soap*) = nullptr;

int parseAndCheckPath(struct soap* context) {
  const int rc = g_defaultParse(context);
  if (rc != SOAP_OK) return rc;
  const auto* slot = static_cast<const WorkerSlot*>(context->user);
  std::string_view path = context->path;
  path = path.substr(0, path.find('?'));
  if (slot == nullptr || path != *slot->path) return 404;
  return SOAP_OK;
}

}  // namespace

SoapServer::SoapServer(Config config, ServeFunction serve, WorkerStateFactory makeState)
    : config_(std::move(config)), serve_(serve), makeState_(std::move(makeState)) {
  if (config_.workers < 1) config_.workers = 1;
  master_ = soap_new2(SOAP_C_UTFSTRING, SOAP_C_UTFSTRING | SOAP_XML_TREE);
  if (master_ == nullptr) throw std::runtime_error("out of memory");
  master_->bind_flags = SO_REUSEADDR;
  master_->accept_timeout = -200000;  // wake up five times a second to notice stop()
  master_->recv_timeout = config_.ioTimeoutSeconds;
  master_->send_timeout = config_.ioTimeoutSeconds;
  master_->recv_maxlength = config_.maxRequestBytes;
  if (g_defaultParse == nullptr) g_defaultParse = master_->fparse;
  master_->fparse = parseAndCheckPath;
}

SoapServer::~SoapServer() {
  stop();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  for (int socket : queue_) ::close(socket);
  if (prototype_ != nullptr) soap_free(prototype_);
  soap_destroy(master_);
  soap_end(master_);
  soap_free(master_);
}

void SoapServer::bind() {
  const SOAP_SOCKET socket =
      soap_bind(master_, config_.address.c_str(), config_.port, 128);
  if (!soap_valid_socket(socket)) {
    char reason[256];
    soap_sprint_fault(master_, reason, sizeof reason);
    throw std::runtime_error("cannot listen on " + config_.address + ":" +
                             std::to_string(config_.port) + ": " + reason);
  }
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    if (address.ss_family == AF_INET) {
      port_ = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    } else if (address.ss_family == AF_INET6) {
      port_ = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    }
  }
}

void SoapServer::stop() {
  stopping_ = true;
  std::lock_guard lock(mutex_);
  closed_ = true;
  ready_.notify_all();
  room_.notify_all();
}

void* SoapServer::workerState(struct soap* context) {
  const auto* slot = static_cast<const WorkerSlot*>(context->user);
  return slot != nullptr ? slot->state : nullptr;
}

bool SoapServer::takeSocket(int& socket) {
  std::unique_lock lock(mutex_);
  ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
  if (closed_) return false;
  socket = queue_.front();
  queue_.pop_front();
  room_.notify_one();
  return true;
}

void SoapServer::workerLoop(int index, std::promise<void>* started) {
  std::shared_ptr<void> state;
  struct soap* context = nullptr;
  try {
    state = makeState_ ? makeState_(index) : nullptr;
    context = soap_copy(prototype_);
    if (context == nullptr) throw std::runtime_error("out of memory");
    started->set_value();
  } catch (...) {
    started->set_exception(std::current_exception());
    return;
  }
  WorkerSlot slot{&config_.path, state.get()};
  context->user = &slot;
  int socket = -1;
  while (takeSocket(socket)) {
    context->socket = socket;
    serve_(context);
    soap_destroy(context);
    soap_end(context);
    soap_force_closesock(context);
    // A context keeps HTTP state of the request it served (a malformed request after a good
    // one would wait for a body); every connection starts from the prototype instead.
    soap_done(context);
    soap_copy_context(context, prototype_);
    context->user = &slot;
  }
  soap_free(context);
}

void SoapServer::run() {
  if (!soap_valid_socket(master_->master)) bind();
  // The workers copy their contexts from a prototype that no thread does I/O with, so copying
  // never races with the accept loop's use of the listening context.
  prototype_ = soap_copy(master_);
  if (prototype_ == nullptr) throw std::runtime_error("out of memory");
  prototype_->master = SOAP_INVALID_SOCKET;
  std::vector<std::promise<void>> started(static_cast<std::size_t>(config_.workers));
  for (int i = 0; i < config_.workers; ++i) {
    threads_.emplace_back(&SoapServer::workerLoop, this, i, &started[static_cast<std::size_t>(i)]);
  }
  std::exception_ptr failure;
  for (auto& promise : started) {
    try {
      promise.get_future().get();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) {
    stop();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    std::rethrow_exception(failure);
  }

  const std::size_t capacity = static_cast<std::size_t>(config_.workers) * 16;
  while (!stopping_) {
    const SOAP_SOCKET socket = soap_accept(master_);
    if (!soap_valid_socket(socket)) {
      if (master_->errnum != 0 && !stopping_) {
        // Out of descriptors and the like: back off briefly instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      continue;
    }
    // The accepted socket now belongs to the queue, not to the listening context.
    master_->socket = SOAP_INVALID_SOCKET;
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return closed_ || queue_.size() < capacity; });
    if (closed_) {
      ::close(socket);
      break;
    }
    queue_.push_back(socket);
    ready_.notify_one();
  }
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  std::lock_guard lock(mutex_);
  for (int socket : queue_) ::close(socket);
  queue_.clear();
}

}  // namespace vdrasvc
