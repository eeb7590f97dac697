#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine_test {

// A recording loopback HTTP server that stands in for the online service where a test must see
// exactly which calls were made, or needs answers the reference service never gives. It accepts
// one request per connection, records the operation (the name of the first element inside the
// SOAP Body) and the body, and answers 200 with the envelope around the text that `answer`
// returns for that operation, or closes the connection without an answer when it returns
// nothing. Runs one thread; answers requests one at a time.
class SoapStubServer {
 public:
  struct Call {
    std::string operation;
    std::string body;
  };
  // The XML inside the SOAP Body for an operation, or "" to drop the connection unanswered.
  using Answer = std::function<std::string(const Call& call)>;

  explicit SoapStubServer(Answer answer);
  ~SoapStubServer();
  SoapStubServer(const SoapStubServer&) = delete;
  SoapStubServer& operator=(const SoapStubServer&) = delete;

  // The service address to put into VDRA_SERVICE_ENDPOINT.
  std::string endpoint() const;
  std::vector<Call> calls() const;
  std::vector<std::string> operations() const;

  // "<ns2:opResponse>" + fields + "</ns2:opResponse>".
  static std::string response(const std::string& operation, const std::string& fields);

 private:
  void serve();
  void handle(int connection);

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<Call> calls_;  // guarded by mutex_
  std::thread thread_;
};

// Points VDRA_SERVICE_ENDPOINT at `endpoint` for the scope of the object.
class ScopedEndpoint {
 public:
  explicit ScopedEndpoint(const std::string& endpoint);
  ~ScopedEndpoint();
  ScopedEndpoint(const ScopedEndpoint&) = delete;
  ScopedEndpoint& operator=(const ScopedEndpoint&) = delete;

 private:
  std::string old_;
  bool hadOld_ = false;
};

// An endpoint on a loopback port that nobody listens on: every call fails to connect.
std::string unreachableEndpoint();

}  // namespace engine_test
