// The HTTP client against a real loopback server: the request as sent, the reply body whole,
// failures (refused, time-out, error status), results reaching the frame loop only when it
// polls, the frame loop running on through a slow reply, and quitting within a second.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/http.hpp"
#include "platform/scene.hpp"
#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Polls until the request's callback ran, or `limit` passed.
std::optional<rt::HttpResult> Await(rt::HttpClient& http, std::optional<rt::HttpResult>& slot,
                                    std::chrono::milliseconds limit = 5000ms) {
  const auto end = Clock::now() + limit;
  while (!slot && Clock::now() < end) {
    http.Poll();
    if (!slot) std::this_thread::sleep_for(2ms);
  }
  return slot;
}

// A port nothing listens on: a server's, just closed.
int ClosedPort() {
  int port = 0;
  {
    LoopbackServer gone;
    port = gone.port();
  }
  return port;
}

TEST(HttpTest, PostsTheFormAndHandsBackTheWholeBodyOnlyWhenPolled) {
  LoopbackServer server;
  const std::string reply = "  12345\r\n" + std::string(70000, 'x');  // longer than one read
  server.Reply(reply);
  rt::HttpClient http;
  std::optional<rt::HttpResult> got;
  http.PostForm(server.base() + "/Tessaline/SpendCoupon.php", "num=-1234567", [&](const rt::HttpResult& r) { got = r; });
  EXPECT_EQ(http.pending(), 1);
  // Nothing arrives outside a poll, however long the request has been done.
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(got);
  ASSERT_TRUE(Await(http, got));
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, reply);
  EXPECT_EQ(http.pending(), 0);

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/Tessaline/SpendCoupon.php");
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].contentLength, "12");
  EXPECT_EQ(requests[0].body, "num=-1234567");
}

TEST(HttpTest, FailuresComeBackAsResultsWithoutABody) {
  LoopbackServer server;
  struct Case {
    const char* what;
    int status;
    std::string url;
    long timeoutMs;
    bool timedOut;
  };
  server.Reply("oops", 500);
  const Case cases[] = {
      {"HTTP 500", 500, server.base() + "/x", 5000, false},
      {"refused", 0, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 5000, false},
      {"no address", 0, "", 5000, false},
  };
  for (const Case& c : cases) {
    rt::HttpClient http;
    http.timeoutMs = c.timeoutMs;
    std::optional<rt::HttpResult> got;
    http.PostForm(c.url, "num=1", [&](const rt::HttpResult& r) { got = r; });
    ASSERT_TRUE(Await(http, got)) << c.what;
    EXPECT_FALSE(got->ok) << c.what;
    EXPECT_EQ(got->status, c.status) << c.what;
    EXPECT_EQ(got->timedOut, c.timedOut) << c.what;
    EXPECT_TRUE(got->body.empty()) << c.what;
    EXPECT_FALSE(got->error.empty()) << c.what;
  }
}

TEST(HttpTest, ASlowServerTimesOut) {
  LoopbackServer server;
  server.Hold(10s);
  rt::HttpClient http;
  http.timeoutMs = 300;
  std::optional<rt::HttpResult> got;
  const auto start = Clock::now();
  http.PostForm(server.base() + "/x", "num=1", [&](const rt::HttpResult& r) { got = r; });
  ASSERT_TRUE(Await(http, got));
  const auto took = Clock::now() - start;
  EXPECT_FALSE(got->ok);
  EXPECT_TRUE(got->timedOut);
  EXPECT_GE(took, 250ms);
  EXPECT_LT(took, 3s);
}

TEST(HttpTest, TheFrameLoopRunsOnThroughASlowReply) {
  TempDir dir;
  rt::Scene scene(rt::SceneConfig{dir.path(), 1});
  LoopbackServer server;
  server.Reply("7");
  server.Hold(800ms);
  std::optional<rt::HttpResult> got;
  long long arrivedAtFrame = -1;
  scene.http().PostForm(server.base() + "/x", "num=1", [&](const rt::HttpResult& r) {
    got = r;
    arrivedAtFrame = scene.time().frameCount;
  });
  // Frames at about 200 a second while the server holds its reply: none waits for it.
  const auto start = Clock::now();
  int frames = 0;
  double slowest = 0.0;
  while (!got && Clock::now() - start < 5s) {
    const auto before = Clock::now();
    scene.Frame(0.02f);
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - before).count());
    ++frames;
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->body, "7");
  EXPECT_GT(frames, 60);      // 800 ms of frames went by meanwhile
  EXPECT_LT(slowest, 0.1);    // and no frame waited for the server
  EXPECT_EQ(arrivedAtFrame, scene.time().frameCount);  // handed over inside a frame, at its start
}

TEST(HttpTest, QuittingAbandonsARequestInFlightWithinASecond) {
  TempDir dir;
  LoopbackServer server;
  server.Hold(30s);
  bool called = false;
  std::chrono::steady_clock::duration quitTook{};
  {
    rt::Scene scene(rt::SceneConfig{dir.path(), 1});
    scene.http().timeoutMs = 60000;
    scene.http().PostForm(server.base() + "/x", "num=1", [&](const rt::HttpResult&) { called = true; });
    for (int i = 0; i < 10; ++i) {
      scene.Frame(0.02f);
      std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(server.requests().size(), 1u);  // the server holds it
    const auto start = Clock::now();
    scene.Quit();
    quitTook = Clock::now() - start;
    scene.Frame(0.02f);  // a frame after quitting runs no callback
  }
  EXPECT_LE(quitTook, 1100ms);
  EXPECT_FALSE(called);
}

TEST(HttpTest, FormEncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(rt::FormEncode("-1234567"), "-1234567");
  EXPECT_EQ(rt::FormEncode("a b&c=d+é"), "a+b%26c%3Dd%2B%C3%A9");
}

}  // namespace
