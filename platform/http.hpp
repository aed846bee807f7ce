#pragma once
// An HTTP client for the game's few outside requests. Each request runs on a worker thread
// of its own, so a slow server never holds up the frame loop; its result is queued and
// handed to the game on the main thread when the scene polls the client between frames.
//
// TLS certificates are always verified. A request in flight never keeps the program from
// quitting: Shutdown waits a bounded time, then abandons what is left (its thread ends on
// its own, touching nothing of the client's owner).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

struct HttpResult {
  // The transfer finished and the server answered with a 2xx status; `body` is then the
  // whole reply body.
  bool ok = false;
  long status = 0;     // the HTTP status, 0 when no reply came (refused, time-out, abandoned)
  bool timedOut = false;
  std::string body;
  std::string error;   // why it failed, for logs; empty when ok
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  HttpClient();
  // Abandons whatever is still in flight (see Shutdown).
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a POST of a form body (`application/x-www-form-urlencoded`, already encoded) to
  // `url`. `done` runs on the main thread, in a later Poll, with the result; never after
  // Shutdown.
  void PostForm(const std::string& url, std::string body, Callback done);

  // Once per frame (the scene's frame, before the updates): the callbacks of the requests
  // that finished since the last poll, in the order they finished.
  void Poll();

  // Stops every request still in flight, waits at most `wait` for their threads to see it,
  // then abandons them; their callbacks never run. Further requests fail at the next poll.
  void Shutdown(std::chrono::milliseconds wait = std::chrono::milliseconds(1000));

  // Requests started and not yet handed back by Poll.
  int pending() const { return pending_; }

  // Limits of every later request, in milliseconds: the connection, and the whole transfer.
  long connectTimeoutMs = 5000;
  long timeoutMs = 10000;

  struct Shared;  // what the workers share with the client (outlives it while they run)

 private:
  std::shared_ptr<Shared> shared_;
  int pending_ = 0;
  bool shutDown_ = false;
};

// `text` encoded for a form body: letters, digits and "-._~" kept, a space as '+', every
// other byte as %XX.
std::string FormEncode(std::string_view text);

}  // namespace rt
