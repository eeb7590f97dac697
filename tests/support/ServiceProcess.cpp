#include "ServiceProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "ServiceEndpoint.h"

extern char** environ;

namespace testing_support {

ServiceProcess::ServiceProcess(std::vector<std::string> extraArguments, const PrepareDatabase& prepare)
    : database_(folder_ / "service.db") {
  if (prepare) prepare(database_);
  const std::filesystem::path out = folder_ / "stdout.txt";
  const std::filesystem::path err = folder_ / "stderr.txt";
  std::vector<std::string> arguments = {VINDARA_SERVICE_BINARY, "--port",    "0", "--database",
                                        database_.string(),     "--workers", "4"};
  for (std::string& argument : extraArguments) arguments.push_back(std::move(argument));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + arguments[0]);

  const std::string marker = "listening on http://127.0.0.1:";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = readFile(out);
    const auto at = text.find(marker);
    if (at != std::string::npos && text.find('/', at + marker.size()) != std::string::npos) {
      port_ = std::stoi(text.substr(at + marker.size()));
      return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("vindara-service ended: " + readFile(err));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop();
  throw std::runtime_error("vindara-service did not start listening");
}

ServiceProcess::~ServiceProcess() { stop(); }

std::string ServiceProcess::endpoint() const {
  return "http://127.0.0.1:" + std::to_string(port_) + kServicePath;
}

int ServiceProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServiceProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string ServiceProcess::errorOutput() const { return readFile(folder_ / "stderr.txt"); }

std::string ServiceProcess::standardOutput() const { return readFile(folder_ / "stdout.txt"); }

}  // namespace testing_support
