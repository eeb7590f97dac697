#include "HttpSite.h"

namespace testing_support {
namespace {

std::string pathOf(const std::string& target) { return target.substr(0, target.find('?')); }

}  // namespace

HttpSite::HttpSite(const std::string& address)
    : address_(address),
      server_([this](const LoopbackServer::Request& request) { return serve(request); }, address) {}

HttpSite::~HttpSite() {
  std::lock_guard lock(mutex_);
  held_.clear();
  changed_.notify_all();
}

void HttpSite::hold(const std::string& path) {
  std::lock_guard lock(mutex_);
  held_.insert(path);
}

void HttpSite::release(const std::string& path) {
  std::lock_guard lock(mutex_);
  held_.erase(path);
  changed_.notify_all();
}

bool HttpSite::waitForRequest(const std::string& path, std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, patience, [&] { return asked_.count(path) != 0; });
}

void HttpSite::add(const std::string& path, const std::string& contentType, std::string body) {
  std::lock_guard lock(mutex_);
  documents_[path] = {contentType, std::move(body)};
}

std::string HttpSite::host() const { return address_ + ":" + std::to_string(server_.port()); }

std::vector<std::string> HttpSite::requestedPaths() const {
  std::vector<std::string> paths;
  for (const auto& request : server_.requests()) paths.push_back(pathOf(request.target));
  return paths;
}

LoopbackServer::Reply HttpSite::serve(const LoopbackServer::Request& request) {
  const std::string path = pathOf(request.target);
  std::unique_lock lock(mutex_);
  asked_.insert(path);
  changed_.notify_all();
  changed_.wait_for(lock, std::chrono::minutes(1), [&] { return held_.count(path) == 0; });
  const auto found = documents_.find(path);
  if (request.method != "GET" || found == documents_.end()) {
    return LoopbackServer::Response{404, "not here", {{"Content-Type", "text/plain"}}};
  }
  return LoopbackServer::Response{200, found->second.body, {{"Content-Type", found->second.contentType}}};
}

}  // namespace testing_support
