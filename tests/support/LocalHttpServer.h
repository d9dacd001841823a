#pragma once
// A real HTTP server on 127.0.0.1 at a free port, for the download tests: fixed answers per
// path, hit counts, and paths whose answer is held back until the test lets it go. Plus a port
// that accepts connections and never answers, for time-outs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace od::test {

class LocalHttpServer {
 public:
  LocalHttpServer() {
    server_.Get(".*",
                [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    // One request a connection: a kept-alive idle connection would hold up stop() for seconds.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server that is not running yet: wait for its loop to begin.
    if (port_ > 0)
      while (!server_.is_running()) std::this_thread::yield();
  }
  ~LocalHttpServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    server_.stop();
    thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Answers `path` with 200 and this body from now on.
  void serve(const std::string& path, std::string body,
             std::string type = "application/octet-stream") {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = Route{std::move(body), std::move(type), ""};
  }
  // Answers `path` with a 302 to `target`.
  void redirect(const std::string& path, const std::string& target) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = Route{"", "", target};
  }
  int hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  // Requests for `path` wait until release(); waiting() tells whether one has arrived.
  void hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = path;
  }
  bool waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_ > 0;
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_.clear();
    }
    cv_.notify_all();
  }

 private:
  struct Route {
    std::string body;
    std::string type;
    std::string redirect;
  };

  void handle(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++hits_[req.path];
    if (!held_.empty() && req.path == held_) {
      ++waiting_;
      cv_.wait(lock, [&] { return stopping_ || held_ != req.path; });
      --waiting_;
    }
    auto it = routes_.find(req.path);
    if (it == routes_.end()) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    } else if (!it->second.redirect.empty()) {
      res.set_redirect(it->second.redirect);
    } else {
      res.set_content(it->second.body, it->second.type);
    }
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  std::string held_;
  int waiting_ = 0;
  bool stopping_ = false;
};

// Listens on 127.0.0.1 and never accepts: connections complete in the kernel's backlog and no
// byte ever comes back.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 16) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  bool ok() const { return port_ > 0; }
  std::string url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_ = -1;
  int port_ = -1;
};

}  // namespace od::test
