#pragma once
// A real HTTP server on 127.0.0.1 at an ephemeral port, for tests of the HTTP client and the
// coupon entry. It records every request and answers as the test sets it up: a status, a
// body, and optionally a hold before replying that lasts until a time or until released.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

class LoopbackServer {
 public:
  struct Request {
    std::string method, path, contentType, contentLength, body;
  };

  LoopbackServer() {
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Bound and listening already; wait for the loop, so stopping never races its start.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // How later requests are answered.
  void Reply(std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
    status_ = status;
  }
  // Later requests wait this long (or until Release) before their reply.
  void Hold(std::chrono::milliseconds hold) {
    std::lock_guard lock(mutex_);
    hold_ = hold;
    released_ = false;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    wake_.notify_all();
  }

  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Answer(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    requests_.push_back({req.method, req.path, req.get_header_value("Content-Type"),
                         req.get_header_value("Content-Length"), req.body});
    wake_.wait_for(lock, hold_, [this] { return released_; });
    res.status = status_;
    res.set_content(body_, "text/plain; charset=utf-8");
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Request> requests_;
  std::string body_ = "0";
  int status_ = 200;
  std::chrono::milliseconds hold_{0};
  bool released_ = false;
};
