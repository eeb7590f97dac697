#include "detail/SoapServer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdsoap2.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "detail/HttpRequestHead.h"
#include "detail/RequestBudget.h"
#include "detail/Utf8Text.h"
#include "platform/core/Memory.h"

namespace vdrasvc {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr std::size_t kReadChunk = 64 * 1024;
// What one connection may read in one round of the loop, so that a large body arriving fast
// does not keep the loop from the other connections (and their answers) for long.
constexpr std::size_t kReadPerRound = 64 * 1024;
// After an answer, the rest of what a peer sends is read and dropped for a moment before the
// close, so that a peer still sending (a refused large body) reads the answer, not a reset.
constexpr auto kDrainTime = std::chrono::seconds(2);
// What a request costs in memory until it is answered, against the budget: the bytes as
// received, the texts the runtime parses from them and the copies the operation makes. Four
// times its size is about that; a product with a picture takes up to about 4.6 times its size
// while the picture is decoded. One request counts at most 15/16 of the budget, so that small
// requests always find room beside the largest one.
constexpr unsigned long long kHeldCopies = 4;
unsigned long long budgetShare(std::size_t requestBytes, unsigned long long budget) {
  return std::min(kHeldCopies * requestBytes, budget - budget / 16);
}

// Requests at least this large give their memory back to the system once served.
constexpr std::size_t kTrimAfterBytes = 1 << 20;

// What a worker context's user pointer refers to.
struct WorkerSlot {
  const std::string* path;
  void* state;
  std::string* request = nullptr;  // the request being served; consumed by bufferedRecv
  std::size_t readAt = 0;
  std::string* answer = nullptr;  // what the runtime sends
};

// The runtime's own HTTP header parser, kept so the path check can call it first. Every context
// starts with the same one.
int (*g_defaultParse)(struct soap*) = nullptr;

int parseAndCheckPath(struct soap* context) {
  const int rc = g_defaultParse(context);
  // One request per connection: the dispatcher must not wait for a second one.
  context->keep_alive = 0;
  if (rc != SOAP_OK) return rc;
  const auto* slot = static_cast<const WorkerSlot*>(context->user);
  std::string_view path = context->path;
  path = path.substr(0, path.find('?'));
  if (slot == nullptr || path != *slot->path) return 404;
  return SOAP_OK;
}

// The runtime reads the buffered request; its end is the end of input. Fully read, the bytes
// are released at once (the parsed request holds them from then on).
std::size_t bufferedRecv(struct soap* context, char* buffer, std::size_t size) {
  auto* slot = static_cast<WorkerSlot*>(context->user);
  if (slot == nullptr || slot->request == nullptr) return 0;
  std::string& request = *slot->request;
  const std::size_t count = std::min(size, request.size() - slot->readAt);
  std::memcpy(buffer, request.data() + slot->readAt, count);
  slot->readAt += count;
  if (slot->readAt == request.size()) {
    std::string().swap(request);
    slot->readAt = 0;
  }
  return count;
}

int bufferedSend(struct soap* context, const char* bytes, std::size_t size) {
  auto* slot = static_cast<WorkerSlot*>(context->user);
  if (slot == nullptr || slot->answer == nullptr) return SOAP_EOF;
  slot->answer->append(bytes, size);
  return SOAP_OK;
}

// The peer is the front end's business; the runtime never looks at a socket.
int noPoll(struct soap*) { return SOAP_OK; }

// Answers the request on `context` with a SOAP 1.1 sender fault (HTTP 500).
void sendFault(struct soap* context, const char* reason) {
  soap_destroy(context);
  soap_end(context);
  soap_begin(context);
  context->version = 1;
  context->keep_alive = 0;
  soap_sender_fault(context, reason, nullptr);
  soap_send_fault(context);
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

// The connections of the front end, on run()'s thread only.
class SoapServer::FrontEnd {
 public:
  explicit FrontEnd(SoapServer& server)
      : server_(server), config_(server.config_), budget_(server.config_.requestBudgetBytes) {}
  ~FrontEnd() {
    for (auto& [fd, connection] : connections_) ::close(fd);
    server_.openConnections_ = 0;
  }

  void run(int listenFd);
  // At the stop, after the workers ended: writes the answers they finished, each within a
  // short time, so that no request that changed data goes unanswered.
  void deliverFinished();

 private:
  enum class Phase { Head, Waiting, Body, Serving, Writing, Draining };
  struct Connection {
    Phase phase = Phase::Head;
    std::string in;
    std::size_t need = 0;  // head and body bytes, once the head is read
    Clock::time_point accepted;
    Clock::time_point lastByte;
    Clock::time_point deadline;
    std::string out;
    std::size_t sent = 0;
  };

  void acceptAll(int listenFd, Clock::time_point now);
  void readFrom(int fd, Connection& connection, Clock::time_point now);
  void headRead(int fd, Connection& connection, Clock::time_point now);
  void admit(int fd, Connection& connection, Clock::time_point now);
  void dispatchWhenComplete(int fd, Connection& connection);
  void writeTo(int fd, Connection& connection, Clock::time_point now);
  void answer(Connection& connection, std::string bytes, Clock::time_point now);
  // The request on `fd` no longer counts against the budget; the ones that now fit are read on.
  void release(int fd, Clock::time_point now);
  void close(int fd);
  void sweepDeadlines(Clock::time_point now);
  int pollTimeoutMs(Clock::time_point now) const;
  bool reading(const Connection& connection) const {
    return connection.phase == Phase::Head || connection.phase == Phase::Waiting ||
           connection.phase == Phase::Body;
  }

  SoapServer& server_;
  const Config& config_;
  std::map<int, Connection> connections_;
  RequestBudget budget_;  // the requests read or being read, and those waiting for room
};

void SoapServer::FrontEnd::run(int listenFd) {
  std::vector<pollfd> fds;
  std::vector<int> order;
  while (!server_.stopping_) {
    fds.clear();
    order.clear();
    fds.push_back({server_.wakeFd_, POLLIN, 0});
    fds.push_back({listenFd, POLLIN, 0});
    for (const auto& [fd, connection] : connections_) {
      short events = 0;
      if (connection.phase == Phase::Head || connection.phase == Phase::Body ||
          connection.phase == Phase::Draining) {
        events = POLLIN;
      } else if (connection.phase == Phase::Writing) {
        events = POLLOUT;
      } else {
        continue;
      }
      fds.push_back({fd, events, 0});
      order.push_back(fd);
    }
    ::poll(fds.data(), fds.size(), pollTimeoutMs(Clock::now()));
    const Clock::time_point now = Clock::now();
    if (fds[0].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const auto ignored = ::read(server_.wakeFd_, &count, sizeof count);
      for (Answer& done : server_.takeAnswers()) {
        const auto found = connections_.find(done.fd);
        if (found == connections_.end()) continue;
        release(done.fd, now);
        answer(found->second, std::move(done.bytes), now);
        writeTo(done.fd, found->second, now);
      }
    }
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      const int fd = order[i - 2];
      const auto found = connections_.find(fd);
      if (found == connections_.end()) continue;
      if (found->second.phase == Phase::Writing) {
        writeTo(fd, found->second, now);
      } else {
        readFrom(fd, found->second, now);
      }
    }
    if (fds[1].revents != 0) acceptAll(listenFd, now);
    sweepDeadlines(now);
    server_.openConnections_ = static_cast<int>(connections_.size());
  }
}

void SoapServer::FrontEnd::deliverFinished() {
  for (Answer& done : server_.takeAnswers()) {
    if (connections_.count(done.fd) == 0) continue;
    fcntl(done.fd, F_SETFL, fcntl(done.fd, F_GETFL) & ~O_NONBLOCK);
    timeval limit{1, 0};
    setsockopt(done.fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::size_t sent = 0;
    while (sent < done.bytes.size()) {
      const ssize_t count = ::send(done.fd, done.bytes.data() + sent, done.bytes.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) break;
      sent += static_cast<std::size_t>(count);
    }
  }
}

void SoapServer::FrontEnd::acceptAll(int listenFd, Clock::time_point now) {
  while (true) {
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // none left (or out of descriptors: the next round tries again)
    if (static_cast<int>(connections_.size()) >= config_.maxConnections) {
      // Make room by closing the connection silent longest among those still sending.
      auto quietest = connections_.end();
      for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        if (!reading(it->second)) continue;
        if (quietest == connections_.end() || it->second.lastByte < quietest->second.lastByte) {
          quietest = it;
        }
      }
      if (quietest == connections_.end()) {
        ::close(fd);
        continue;
      }
      close(quietest->first);
    }
    Connection& connection = connections_[fd];
    connection.accepted = now;
    connection.lastByte = now;
    connection.deadline = now + std::chrono::seconds(config_.headTimeoutSeconds);
  }
}

void SoapServer::FrontEnd::readFrom(int fd, Connection& connection, Clock::time_point now) {
  char buffer[kReadChunk];
  for (std::size_t taken = 0; taken < kReadPerRound;) {
    std::size_t room = sizeof buffer;
    if (connection.phase == Phase::Head) room = std::min(room, kMaxHeadBytes + 4 - connection.in.size());
    if (connection.phase == Phase::Body) room = std::min(room, connection.need - connection.in.size());
    const ssize_t got = ::recv(fd, buffer, room, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      close(fd);  // the peer went away (or, draining, finished)
      return;
    }
    if (got < 0) return;
    taken += static_cast<std::size_t>(got);
    connection.lastByte = now;
    if (connection.phase == Phase::Draining) continue;
    const std::size_t before = connection.in.size();
    connection.in.append(buffer, static_cast<std::size_t>(got));
    if (connection.phase == Phase::Head) {
      const std::size_t from = before >= 3 ? before - 3 : 0;
      if (connection.in.find("\r\n\r\n", from) != std::string::npos) {
        headRead(fd, connection, now);
        if (connection.phase != Phase::Body) return;
      } else if (connection.in.size() > kMaxHeadBytes) {
        answer(connection, std::string(refusalResponse(400)), now);
        return;
      }
    } else if (connection.phase == Phase::Body) {
      dispatchWhenComplete(fd, connection);
      if (connection.phase != Phase::Body) return;
    }
  }
}

void SoapServer::FrontEnd::headRead(int fd, Connection& connection, Clock::time_point now) {
  const std::size_t headEnd = connection.in.find("\r\n\r\n");
  const RequestHead head =
      readRequestHead(std::string_view(connection.in).substr(0, headEnd), config_.maxRequestBytes);
  if (head.refusal != 0) {
    answer(connection, std::string(refusalResponse(head.refusal)), now);
    return;
  }
  connection.need = headEnd + 4 + head.bodyLength;
  connection.deadline = connection.accepted + std::chrono::seconds(config_.requestTimeoutSeconds);
  if (connection.in.size() < connection.need && head.expectContinue) {
    static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
    [[maybe_unused]] const auto ignored =
        ::send(fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  if (!budget_.ask(fd, budgetShare(connection.need, config_.requestBudgetBytes))) {
    connection.phase = Phase::Waiting;  // not read on until the budget has room
    return;
  }
  admit(fd, connection, now);
}

void SoapServer::FrontEnd::admit(int fd, Connection& connection, Clock::time_point) {
  connection.in.reserve(connection.need);
  connection.phase = Phase::Body;
  dispatchWhenComplete(fd, connection);
}

void SoapServer::FrontEnd::dispatchWhenComplete(int fd, Connection& connection) {
  if (connection.in.size() < connection.need) return;
  connection.in.resize(connection.need);  // one request per connection: the rest is dropped
  connection.phase = Phase::Serving;
  server_.submit(Job{fd, std::move(connection.in)});
  connection.in = std::string();
}

void SoapServer::FrontEnd::answer(Connection& connection, std::string bytes, Clock::time_point now) {
  connection.in = std::string();
  connection.out = std::move(bytes);
  connection.sent = 0;
  connection.phase = Phase::Writing;
  connection.deadline = now + std::chrono::seconds(config_.sendTimeoutSeconds);
}

void SoapServer::FrontEnd::writeTo(int fd, Connection& connection, Clock::time_point now) {
  while (connection.sent < connection.out.size()) {
    const ssize_t sent = ::send(fd, connection.out.data() + connection.sent,
                                connection.out.size() - connection.sent, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      close(fd);
      return;
    }
    connection.sent += static_cast<std::size_t>(sent);
  }
  ::shutdown(fd, SHUT_WR);
  connection.out = std::string();
  connection.phase = Phase::Draining;
  connection.deadline = now + kDrainTime;
}

void SoapServer::FrontEnd::release(int fd, Clock::time_point now) {
  for (const int admitted : budget_.release(fd)) {
    const auto found = connections_.find(admitted);
    if (found != connections_.end()) admit(admitted, found->second, now);
  }
}

void SoapServer::FrontEnd::close(int fd) {
  const auto found = connections_.find(fd);
  if (found == connections_.end()) return;
  // A connection whose request a worker holds stays in the table until the answer is back;
  // its descriptor is closed then (the number must not be reused meanwhile).
  if (found->second.phase == Phase::Serving) return;
  release(fd, Clock::now());
  ::close(fd);
  connections_.erase(found);
}

void SoapServer::FrontEnd::sweepDeadlines(Clock::time_point now) {
  std::vector<int> expired;
  for (const auto& [fd, connection] : connections_) {
    if (connection.phase != Phase::Serving && connection.deadline <= now) expired.push_back(fd);
  }
  for (int fd : expired) {
    Connection& connection = connections_.at(fd);
    switch (connection.phase) {
      case Phase::Head:
      case Phase::Body:
        release(fd, now);
        answer(connection, std::string(refusalResponse(408)), now);
        writeTo(fd, connection, now);
        break;
      case Phase::Waiting:
        release(fd, now);
        answer(connection, std::string(refusalResponse(503)), now);
        writeTo(fd, connection, now);
        break;
      default:
        close(fd);
        break;
    }
  }
}

int SoapServer::FrontEnd::pollTimeoutMs(Clock::time_point now) const {
  Clock::time_point next = now + std::chrono::seconds(1);
  for (const auto& [fd, connection] : connections_) {
    if (connection.phase != Phase::Serving) next = std::min(next, connection.deadline);
  }
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
  return static_cast<int>(std::max<long long>(wait, 0) + 1);
}

SoapServer::SoapServer(Config config, ServeFunction serve, WorkerStateFactory makeState)
    : config_(std::move(config)), serve_(serve), makeState_(std::move(makeState)) {
  if (config_.workers < 1) config_.workers = 1;
  if (config_.maxConnections < 1) config_.maxConnections = 1;
  master_ = soap_new2(SOAP_C_UTFSTRING, SOAP_C_UTFSTRING | SOAP_XML_TREE);
  if (master_ == nullptr) throw std::runtime_error("out of memory");
  master_->bind_flags = SO_REUSEADDR;
  master_->recv_maxlength = config_.maxRequestBytes;
  if (g_defaultParse == nullptr) g_defaultParse = master_->fparse;
  master_->fparse = parseAndCheckPath;
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) throw std::runtime_error("cannot make an eventfd");
}

SoapServer::~SoapServer() {
  stop();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  if (prototype_ != nullptr) soap_free(prototype_);
  soap_destroy(master_);
  soap_end(master_);
  soap_free(master_);
  ::close(wakeFd_);
}

void SoapServer::bind() {
  const SOAP_SOCKET socket = soap_bind(master_, config_.address.c_str(), config_.port, 128);
  if (!soap_valid_socket(socket)) {
    char reason[256];
    soap_sprint_fault(master_, reason, sizeof reason);
    throw std::runtime_error("cannot listen on " + config_.address + ":" + std::to_string(config_.port) +
                             ": " + reason);
  }
  setNonBlocking(socket);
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
  {
    platform::MutexLock lock(mutex_);
    closed_ = true;
    ready_.notify_all();
  }
  wake();
}

void SoapServer::wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto ignored = ::write(wakeFd_, &one, sizeof one);
}

void* SoapServer::workerState(struct soap* context) {
  const auto* slot = static_cast<const WorkerSlot*>(context->user);
  return slot != nullptr ? slot->state : nullptr;
}

bool SoapServer::takeJob(Job& job) {
  platform::MutexLock lock(mutex_);
  while (!closed_ && jobs_.empty()) ready_.wait(lock);
  if (closed_) return false;
  job = std::move(jobs_.front());
  jobs_.pop_front();
  return true;
}

void SoapServer::submit(Job job) {
  platform::MutexLock lock(mutex_);
  jobs_.push_back(std::move(job));
  ready_.notify_one();
}

void SoapServer::finish(Answer answer) {
  {
    platform::MutexLock lock(mutex_);
    answers_.push_back(std::move(answer));
  }
  wake();
}

std::deque<SoapServer::Answer> SoapServer::takeAnswers() {
  platform::MutexLock lock(mutex_);
  return std::exchange(answers_, {});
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
  Job job;
  while (takeJob(job)) {
    const std::size_t size = job.request.size();
    Answer answer{job.fd, {}};
    slot.request = &job.request;
    slot.readAt = 0;
    slot.answer = &answer.bytes;
    const std::size_t headEnd = job.request.find("\r\n\r\n");
    if (!wellFormedXmlText(std::string_view(job.request).substr(headEnd + 4))) {
      // Not well-formed XML: refused before the runtime reads a byte of it.
      sendFault(context, "The request is not well-formed UTF-8");
    } else {
      serve_(context);
      // The runtime leaves some malformed requests (no envelope at all) without an answer.
      if (answer.bytes.empty()) sendFault(context, "The request is not a SOAP message");
    }
    soap_destroy(context);
    soap_end(context);
    // A context keeps HTTP state of the request it served; every request starts from the
    // prototype instead.
    soap_done(context);
    soap_copy_context(context, prototype_);
    context->user = &slot;
    slot.request = nullptr;
    slot.answer = nullptr;
    job.request = std::string();
    finish(std::move(answer));
    if (size >= kTrimAfterBytes) platform::returnFreeMemory();
  }
  soap_free(context);
}

void SoapServer::run() {
  if (!soap_valid_socket(master_->master)) bind();
  // The workers copy their contexts from a prototype that no thread does I/O with; its input
  // and output are the buffers of the request being served.
  prototype_ = soap_copy(master_);
  if (prototype_ == nullptr) throw std::runtime_error("out of memory");
  prototype_->master = SOAP_INVALID_SOCKET;
  prototype_->socket = SOAP_INVALID_SOCKET;
  prototype_->frecv = bufferedRecv;
  prototype_->fsend = bufferedSend;
  prototype_->fpoll = noPoll;
  // Descriptors that are neither the standard ones nor valid: the runtime then writes HTTP
  // status lines as a server does, not CGI "Status:" lines (it never uses them itself).
  prototype_->recvfd = INT_MAX;
  prototype_->sendfd = INT_MAX;
  prototype_->recv_timeout = 0;
  prototype_->send_timeout = 0;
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

  {
    FrontEnd frontEnd(*this);
    frontEnd.run(master_->master);
    // Workers finish what they serve; requests still queued are closed unanswered.
    stop();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    frontEnd.deliverFinished();
  }
  platform::MutexLock lock(mutex_);
  jobs_.clear();  // their descriptors were closed with the front end's connections
  answers_.clear();
}

}  // namespace vdrasvc
