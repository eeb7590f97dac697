#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A plain TCP server on 127.0.0.1 (a port of the system's choosing) for the service client's
// tests: it records the bytes of every request it receives and answers each with one canned
// HTTP response, then closes the connection. In silent mode it accepts and never answers. It
// also serves as an HTTP proxy, since it records whatever request line arrives. Runs one thread
// of its own; the test thread sets the answer and reads the records.
class RecordingServer {
 public:
  RecordingServer();
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(const std::string& path = "/cgi-bin/varaveravudiv.cgi") const;

  // The whole HTTP response sent to every following request.
  void setResponse(std::string raw);
  // Accept connections but never answer them.
  void setSilent(bool silent) { silent_ = silent; }

  std::vector<std::string> requests() const;
  // The last request, or an empty text when none came.
  std::string lastRequest() const;

 private:
  void run();
  void serve(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> silent_{false};
  mutable std::mutex mutex_;
  std::string response_;               // guarded by mutex_
  std::vector<std::string> requests_;  // guarded by mutex_
  std::vector<int> held_;              // silent connections; only the server thread uses it
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
int closedPort();

// An HTTP/1.1 response with the given status line tail ("200 OK") and body.
std::string httpResponse(const std::string& body, const std::string& status = "200 OK");

// A SOAP 1.1 response envelope that declares SOAP-ENV, xsi, xsd and ns2 and holds `body` in its Body.
std::string soapEnvelope(const std::string& body);

}  // namespace testing_support
