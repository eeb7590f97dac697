#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct soap;

namespace vdrasvc {

// An HTTP/SOAP server on the gSOAP runtime: one thread accepts connections on a listening
// socket and hands them to a fixed pool of worker threads, each with its own runtime context
// and its own per-worker state (the service gives every worker its own database connection).
// Only POST requests to `path` are served; any other path gets 404. Each connection carries one
// request (no keep-alive). run() blocks until stop() is called from another thread or a signal
// handler thread; then the workers finish the requests they are serving and the queued
// connections are closed unanswered.
class SoapServer {
 public:
  struct Config {
    std::string address = "127.0.0.1";
    int port = 8090;  // 0: any free port (see port())
    int workers = 8;
    std::string path = "/cgi-bin/varaveravudiv.cgi";
    int ioTimeoutSeconds = 30;             // a stalled send or receive ends the connection
    unsigned long long maxRequestBytes = 64ULL << 20;
  };
  // Runs the generated dispatcher on a context whose request header has been read.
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

  // The state that the factory made for the worker serving `context`; null outside a worker.
  static void* workerState(struct soap* context);

 private:
  void workerLoop(int index, std::promise<void>* started);
  bool takeSocket(int& socket);

  Config config_;
  ServeFunction serve_;
  WorkerStateFactory makeState_;
  struct soap* master_ = nullptr;     // the listening context, used by run()'s thread only
  struct soap* prototype_ = nullptr;  // what every worker context is copied from; never used
  int port_ = 0;
  std::atomic<bool> stopping_{false};

  std::mutex mutex_;
  std::condition_variable ready_;   // a socket was queued, or the server stops
  std::condition_variable room_;    // a socket was taken
  std::deque<int> queue_;           // accepted sockets; guarded by mutex_
  bool closed_ = false;             // guarded by mutex_
  std::vector<std::thread> threads_;
};

}  // namespace vdrasvc
