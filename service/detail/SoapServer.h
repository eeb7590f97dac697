#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Mutex.h"

struct soap;

namespace vdrasvc {

// An HTTP/SOAP server on the gSOAP runtime. A front end on run()'s thread accepts connections
// and reads every request whole with non-blocking sockets under poll(2): the head within a
// deadline, the body by its Content-Length within a deadline for the whole request. Only
// complete requests go to a fixed pool of worker threads, each with its own runtime context and
// per-worker state (the service gives every worker its own database connection); the runtime
// parses the buffered bytes and its answer is buffered too, which the front end writes within a
// send deadline. So no peer ever holds a worker. Only POST requests to `path` are served; any
// other path gets 404. Each connection carries one request (no keep-alive).
//
// Bounds: at most `maxConnections` open connections (past it the one silent longest among
// those still sending a request is closed); at most `requestBudgetBytes` of requests held at
// once (a request that would pass it waits, unread, until there is room, or gets 503 at its
// deadline; one that fits is not held back by those waiting, see RequestBudget). run() blocks
// until stop() is called from another thread or a signal handler thread; then the workers
// finish the requests they serve and the rest are closed.
class SoapServer {
 public:
  struct Config {
    std::string address = "127.0.0.1";
    int port = 8090;  // 0: any free port (see port())
    int workers = 8;
    std::string path = "/cgi-bin/varaveravudiv.cgi";
    int headTimeoutSeconds = 10;     // from connect to the end of the request head
    int requestTimeoutSeconds = 30;  // from connect to the end of the body
    int sendTimeoutSeconds = 30;     // to write the whole answer
    int maxConnections = 1024;
    unsigned long long maxRequestBytes = 64ULL << 20;      // larger bodies get 413
    unsigned long long requestBudgetBytes = 256ULL << 20;  // all held requests together
  };
  // Runs the generated dispatcher on a context whose input is one buffered request.
  using ServeFunction = int (*)(struct soap*);
  // Makes the state of worker `index`, on that worker's thread; the state lives as long as
  // the worker. May throw: the worker then refuses to start and run() reports it.
  using WorkerStateFactory = std::function<std::shared_ptr<void>(int index)>;

  SoapServer(Config config, ServeFunction serve, WorkerStateFactory makeState);
  ~SoapServer();
  SoapServer(const SoapServer&) = delete;
  SoapServer& operator=(const SoapServer&) = delete;

  // Binds the listening socket. Throws std::runtime_error with the reason when it cannot.
  void bind();
  // The bound port (after bind()).
  int port() const { return port_; }
  // Serves until stop(). Throws std::runtime_error when a worker could not start.
  void run();
  // Asks run() to return; safe from any thread.
  void stop();
  // True while no connection is open; any thread (for work best done when nobody waits).
  bool idle() const { return openConnections_.load() == 0; }

  // The state that the factory made for the worker serving `context`; null outside a worker.
  static void* workerState(struct soap* context);

 private:
  struct Job {
    int fd = -1;
    std::string request;  // head and body as received
  };
  struct Answer {
    int fd = -1;
    std::string bytes;
  };
  class FrontEnd;

  void workerLoop(int index, std::promise<void>* started);
  bool takeJob(Job& job);
  void submit(Job job);
  void finish(Answer answer);
  std::deque<Answer> takeAnswers();
  void wake();

  Config config_;
  ServeFunction serve_;
  WorkerStateFactory makeState_;
  struct soap* master_ = nullptr;     // binds the listening socket; no I/O after that
  struct soap* prototype_ = nullptr;  // what every worker context is copied from; never used
  int port_ = 0;
  int wakeFd_ = -1;  // eventfd: an answer is ready, or the server stops
  std::atomic<bool> stopping_{false};
  std::atomic<int> openConnections_{0};

  platform::Mutex mutex_;
  platform::ConditionVariable ready_;  // a job was queued, or the server stops
  std::deque<Job> jobs_ GUARDED_BY(mutex_);
  std::deque<Answer> answers_ GUARDED_BY(mutex_);
  bool closed_ GUARDED_BY(mutex_) = false;
  std::vector<std::thread> threads_;
};

}  // namespace vdrasvc
