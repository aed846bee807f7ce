/*
 * Sends form POSTs through libcurl, one detached thread per transfer, and brings the results back
 * to the main thread. PostForm stores the callback under a new id and starts a worker, which runs
 * the blocking transfer and queues its result under that id; Poll takes the queue and matches ids
 * to callbacks. Client and workers share one reference-counted block, so a worker that outlasts
 * the client still has live memory to write to. Once Shutdown has run, no further callback is
 * called.
 */
#include "platform/http.hpp"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rt {

// `mutex` guards `finished` and `running`; `stop` is atomic because transfers read it without the
// lock.
struct HttpClient::Shared {
  std::mutex mutex;
  std::condition_variable idle;  // signalled whenever a worker ends
  std::vector<std::pair<std::uint64_t, HttpResult>> finished;
  int running = 0;                 // worker threads not yet ended
  std::atomic<bool> stop{false};   // set by Shutdown: workers give up at their next chance
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, Callback> callbacks;  // main thread only
};

namespace {

// libcurl's process-wide set-up must happen once, before any worker thread starts.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl delivers the reply in pieces that are not NUL-terminated, hence the explicit length.
// Returning fewer bytes than were received would fail the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Called by libcurl while it waits or moves data (at least about once a second): a
// non-zero return ends the transfer.
int Progress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

HttpResult Perform(const std::string& url, const std::string& body, long connectTimeoutMs, long timeoutMs,
                   std::atomic<bool>& stop) {
  HttpResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "no transfer handle";
    return r;
  }
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, safe off the main thread
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // libcurl keeps only this pointer, so `body` must stay alive and unchanged until the transfer
  // ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
  // Without this libcurl never calls Progress, and a running transfer would not notice `stop`.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = curl_easy_perform(curl);
  // CURLE_OK means a reply arrived, whatever its status: a 404 gives ok = false, status 404, an
  // empty body and the error "HTTP status 404".
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    r.ok = r.status >= 200 && r.status < 300;
    if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    r.body.clear();
  }
  if (!r.ok) r.body.clear();
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return r;
}

}  // namespace

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) { GlobalInit(); }

HttpClient::~HttpClient() { Shutdown(); }

void HttpClient::PostForm(const std::string& url, std::string body, Callback done) {
  const std::uint64_t id = shared_->nextId++;
  shared_->callbacks.emplace(id, std::move(done));
  ++pending_;
  // These failures go through the queue too, so `done` never runs inside PostForm.
  if (shutDown_ || url.empty()) {
    HttpResult r;
    r.error = shutDown_ ? "the client has shut down" : "no address";
    std::lock_guard lock(shared_->mutex);
    shared_->finished.emplace_back(id, std::move(r));
    return;
  }
  {
    std::lock_guard lock(shared_->mutex);
    // Counted before the thread exists, so Shutdown cannot see zero while a worker is about to
    // start.
    ++shared_->running;
  }
  // The worker owns copies of what it uses and does not capture `this`, so the client may be
  // destroyed first. Later changes to the limits do not reach it.
  std::thread([shared = shared_, id, url, body = std::move(body), connect = connectTimeoutMs, total = timeoutMs] {
    HttpResult r = Perform(url, body, connect, total, shared->stop);
    std::lock_guard lock(shared->mutex);
    shared->finished.emplace_back(id, std::move(r));
    --shared->running;
    shared->idle.notify_all();
  }).detach();
}

void HttpClient::Poll() {
  std::vector<std::pair<std::uint64_t, HttpResult>> ready;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->finished.empty()) return;
    // Swapped out so that callbacks run without the mutex, which PostForm locks when a callback
    // starts another request.
    ready.swap(shared_->finished);
  }
  for (auto& [id, result] : ready) {
    auto it = shared_->callbacks.find(id);
    if (it == shared_->callbacks.end()) continue;
    // Taken out of the map before the call, since the callback may change the map through PostForm
    // or Shutdown.
    Callback done = std::move(it->second);
    shared_->callbacks.erase(it);
    --pending_;
    // A callback may start another request; it is queued for a later poll.
    if (done && !shutDown_) done(result);
  }
}

void HttpClient::Shutdown(std::chrono::milliseconds wait) {
  if (shutDown_) return;
  shutDown_ = true;
  shared_->stop = true;
  std::unique_lock lock(shared_->mutex);
  // The wait releases the mutex, which workers need to queue their result and lower `running`.
  shared_->idle.wait_for(lock, wait, [&] { return shared_->running == 0; });
  // Whatever is still running keeps only its share of `shared_` and ends by itself.
  shared_->finished.clear();
  lock.unlock();
  shared_->callbacks.clear();
  pending_ = 0;
}

std::string FormEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, so that byte 0xC3 splits into 12 and 3 and gives "%C3"; a negative char would
    // index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
        c == '~') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace rt
