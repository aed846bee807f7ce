// Scene objects, component hooks and the frame order, timed calls, frame time, randomness.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "support/temp_dir.hpp"

namespace {

class SceneTest : public ::testing::Test {
 protected:
  TempDir dir;
  rt::Scene scene{rt::SceneConfig{dir.path(), 7}};
};

void ExpectNear(rt::Vec3 a, rt::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneTest, HierarchyShownStateAndChildren) {
  rt::GameObject& root = scene.CreateObject("Road");
  rt::GameObject& piece = scene.CreateObject("Line", &root);
  rt::GameObject& block = scene.CreateObject("Block", &piece);
  scene.CreateObject("Block", &piece).SetName("Block (1)");
  EXPECT_EQ(piece.FindChild("Block"), &block);
  EXPECT_EQ(piece.FindChild("Nope"), nullptr);
  EXPECT_EQ(scene.Find("Road/Line/Block (1)"), piece.children()[1]);
  ASSERT_EQ(piece.children().size(), 2u);
  EXPECT_EQ(piece.children()[0], &block);  // children keep their order

  root.SetActive(false);
  EXPECT_TRUE(block.activeSelf());
  EXPECT_FALSE(block.activeInHierarchy());
  block.SetActive(false);
  root.SetActive(true);
  EXPECT_TRUE(piece.activeInHierarchy());
  EXPECT_FALSE(block.activeInHierarchy());

  // Moving a hidden object under a shown parent keeps its own switch.
  block.SetParent(&root);
  EXPECT_FALSE(block.activeInHierarchy());
  EXPECT_EQ(piece.children().size(), 1u);
}

TEST_F(SceneTest, WorldPoseFollowsTheParent) {
  rt::GameObject& parent = scene.CreateObject("Parent");
  rt::GameObject& child = scene.CreateObject("Child", &parent);
  child.SetLocalPosition({0, 0, 2});
  parent.SetPose({10, 0, 0}, rt::EulerDeg(0, 90, 0));  // facing +x
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  parent.SetLocalScale(rt::Vec3(2.0f));
  ExpectNear(child.position(), {14, 0, 0});

  // Setting a world pose under a parent stores the matching local pose.
  parent.SetLocalScale(rt::Vec3(1.0f));
  child.SetPosition({10, 5, 0});
  ExpectNear(child.localPosition(), {0, 5, 0});
  child.SetRotation(rt::kIdentity);
  ExpectNear(child.forward(), {0, 0, 1});

  // Re-parenting keeping the world pose.
  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {10, 5, 0});
  ExpectNear(child.forward(), {0, 0, 1});
}

TEST(Math, EulerAnglesRoundTripAndInterpolate) {
  const rt::Vec3 cases[] = {{50, 0, 0}, {15, 35, 0}, {15, 325, 0}, {45, 10, 0}, {0, 180, 9}};
  for (rt::Vec3 e : cases) {
    const rt::Vec3 back = rt::ToEulerDeg(rt::EulerDeg(e.x, e.y, e.z));
    EXPECT_NEAR(back.x, e.x, 1e-3f);
    EXPECT_NEAR(back.y, e.y, 1e-3f);
    EXPECT_NEAR(back.z, e.z, 1e-3f);
  }
  // A yaw of 90 turns +z to +x; a pitch of 50 looks down.
  ExpectNear(rt::Forward(rt::EulerDeg(0, 90, 0)), {1, 0, 0});
  EXPECT_LT(rt::Forward(rt::EulerDeg(50, 0, 0)).y, 0.0f);
  // Interpolation clamps its fraction.
  EXPECT_EQ(rt::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(rt::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  const rt::Quat half = rt::Lerp(rt::kIdentity, rt::EulerDeg(0, 90, 0), 0.5f);
  EXPECT_NEAR(rt::ToEulerDeg(half).y, 45.0f, 1e-3f);
}

// Records every hook call as "<name>.<hook>".
class Recorder : public rt::Component {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Awake() override {
    BindOperation("Ping", [this] { log_.push_back(name_ + ".Ping@" + std::to_string(scene().time().frameCount)); });
    BindOperation("Pong", [this] { log_.push_back(name_ + ".Pong@" + std::to_string(scene().time().frameCount)); });
  }
  void Start() override { log_.push_back(name_ + ".Start"); }
  void Update() override {
    log_.push_back(name_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { log_.push_back(name_ + ".LateUpdate"); }
  void FixedUpdate() override { log_.push_back(name_ + ".FixedUpdate"); }
  void OnApplicationPause(bool p) override { log_.push_back(name_ + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { log_.push_back(name_ + ".Quit"); }
  std::function<void()> onUpdate;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(SceneTest, FrameOrderAndHooks) {
  std::vector<std::string> log;
  auto& a = scene.CreateObject("A").AddComponent<Recorder>(log, "a");
  auto& b = scene.CreateObject("B").AddComponent<Recorder>(log, "b");
  a.Invoke("Ping", 0.0f);
  scene.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.Ping@1", "a.FixedUpdate",
                                           "b.FixedUpdate", "a.LateUpdate", "b.LateUpdate"}));

  // A hidden object gets no hooks of the frame; a component added during an update starts
  // on the next frame.
  log.clear();
  b.gameObject().SetActive(false);
  Recorder* late = nullptr;
  a.onUpdate = [&] {
    if (!late) late = &scene.CreateObject("C").AddComponent<Recorder>(log, "c");
  };
  scene.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.FixedUpdate", "a.LateUpdate"}));
  log.clear();
  a.onUpdate = nullptr;
  scene.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Start", "a.Update", "c.Update", "a.FixedUpdate", "c.FixedUpdate",
                                           "a.LateUpdate", "c.LateUpdate"}));

  // Pause and quit reach shown components; quit runs once.
  log.clear();
  scene.Pause(true);
  scene.Pause(false);
  scene.Quit();
  scene.Quit();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Pause", "c.Pause", "a.Resume", "c.Resume", "a.Quit", "c.Quit"}));
}

// Presses and releases from any source are routed in the frame's first step: a release over
// the button its press landed on clicks it before any update, whatever is drawn on top wins,
// and a press that misses the interface is a press on the road.
TEST_F(SceneTest, QueuedPointerEventsPressTheButtonDrawnOnTop) {
  constexpr int kUi = 5;
  auto& camObj = scene.CreateObject("UiCamera");
  auto& cam = camObj.AddComponent<rt::Camera>();
  cam.cullingMask = 1 << kUi;
  scene.SetInterfaceCamera(&cam);

  std::vector<std::string> log;
  scene.CreateObject("Watcher").AddComponent<Recorder>(log, "w");
  // A button at the bottom left with a label that reaches beyond it, and a second button
  // drawn over its right half.
  auto widget = [&](const char* name, rt::Vec2 center, rt::Vec2 size, rt::GameObject* parent) -> rt::GameObject& {
    auto& o = scene.CreateObject(name);
    o.layer = kUi;
    if (parent) o.SetParent(parent);
    auto& r = o.AddComponent<rt::RectTransform>();
    r.size = size;
    r.SetCanvasCenter(center);
    return o;
  };
  auto& under = widget("Under", {100, 100}, {200, 200}, nullptr);
  auto& underButton = under.AddComponent<rt::Button>();
  underButton.AddListener([&] { log.push_back("under.Click"); });
  widget("Label", {100, 250}, {200, 100}, &under).AddComponent<rt::Text>().text = "Go";
  auto& over = widget("Over", {200, 100}, {100, 100}, nullptr);
  over.AddComponent<rt::Button>().AddListener([&] { log.push_back("over.Click"); });
  scene.Frame(0.02f);  // start-up

  struct Case {
    const char* what;
    rt::Vec2 down, up;
    std::vector<std::string> log;
    bool overInterface;
  };
  const std::vector<Case> cases = {
      {"a tap on the lower button", {50, 100}, {50, 100}, {"under.Click", "w.Update"}, true},
      {"a tap where the upper one covers it", {220, 100}, {220, 100}, {"over.Click", "w.Update"}, true},
      {"a tap on a child presses the enclosing button", {100, 270}, {100, 270}, {"under.Click", "w.Update"}, true},
      {"released over another button", {50, 100}, {220, 100}, {"w.Update"}, true},
      {"released off the button", {50, 100}, {600, 900}, {"w.Update"}, true},
      {"on the road", {600, 900}, {600, 900}, {"w.Update"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    scene.input().QueuePointerDown(c.down);
    scene.input().QueuePointerUp(c.up);
    scene.Frame(0.02f);
    std::vector<std::string> got;
    for (const auto& e : log)
      if (e != "w.FixedUpdate" && e != "w.LateUpdate") got.push_back(e);
    EXPECT_EQ(got, c.log);
    EXPECT_TRUE(scene.input().pointerDown());
    EXPECT_EQ(scene.input().pointerOverInterface(), c.overInterface);
    EXPECT_EQ(scene.input().pointerPosition(), c.down);
  }

  // Held across frames: the release of a later frame clicks, unless the button was hidden
  // in between. Only a frame's first press is its pointerDown.
  log.clear();
  scene.input().QueuePointerDown({50, 100});
  scene.Frame(0.02f);
  scene.input().QueuePointerUp({50, 100});
  scene.Frame(0.02f);
  EXPECT_FALSE(scene.input().pointerDown());
  EXPECT_EQ(std::count(log.begin(), log.end(), "under.Click"), 1);
  log.clear();
  scene.input().QueuePointerDown({50, 100});
  scene.Frame(0.02f);
  under.SetActive(false);
  scene.input().QueuePointerUp({50, 100});
  scene.input().QueuePointerDown({600, 900});
  scene.input().QueuePointerDown({50, 100});
  scene.Frame(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "under.Click"), 0);
  EXPECT_EQ(scene.input().pointerPosition(), (rt::Vec2{600, 900}));
  EXPECT_FALSE(scene.input().pointerOverInterface());

  // Without a shown interface camera every press is on the road.
  under.SetActive(true);
  camObj.SetActive(false);
  log.clear();
  scene.input().QueueTap({50, 100});
  scene.Frame(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "under.Click"), 0);
  EXPECT_FALSE(scene.input().pointerOverInterface());
}

TEST_F(SceneTest, PhysicsStepsAreFixedWhateverTheFrameTime) {
  std::vector<std::string> log;
  scene.CreateObject("A").AddComponent<Recorder>(log, "a");
  auto steps = [&] { return std::count(log.begin(), log.end(), "a.FixedUpdate"); };
  scene.Frame(0.01f);
  EXPECT_EQ(steps(), 0);
  scene.Frame(0.01f);
  EXPECT_EQ(steps(), 1);
  scene.Frame(0.05f);  // two and a half steps' worth
  EXPECT_EQ(steps(), 3);
  scene.Frame(0.01f);  // the half left over plus this makes one more
  EXPECT_EQ(steps(), 4);
}

TEST_F(SceneTest, RemovingAComponentMidFrameIsSafe) {
  std::vector<std::string> log;
  rt::GameObject& obj = scene.CreateObject("A");
  auto& a = obj.AddComponent<Recorder>(log, "a");
  scene.CreateObject("B").AddComponent<Recorder>(log, "b");
  scene.Frame(0.02f);
  a.Invoke("Ping", 0.5f);
  a.onUpdate = [&] { obj.RemoveComponent<Recorder>(); };
  log.clear();
  scene.Frame(0.02f);
  EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "b.FixedUpdate", "b.LateUpdate"}));
  EXPECT_EQ(scene.timers().pending(), 0u);  // its timed calls went with it
  EXPECT_FALSE(obj.RemoveComponent<Recorder>());
}

TEST_F(SceneTest, TimedCallsRunInGameTimeAndOrder) {
  std::vector<std::string> log;
  auto& a = scene.CreateObject("A").AddComponent<Recorder>(log, "a");
  auto& b = scene.CreateObject("B").AddComponent<Recorder>(log, "b");
  auto calls = [&] {
    std::vector<std::string> out;
    for (const auto& s : log)
      if (s.find('@') != std::string::npos) out.push_back(s);
    return out;
  };
  // Scheduled at time 0: 0.9 s is frame 45 at 50 fps, 1.2 s frame 60, 3 s frame 150.
  a.Invoke("Pong", 3.0f);
  a.Invoke("Ping", 0.9f);
  b.Invoke("Ping", 0.9f);
  a.Invoke("Ping", 1.2f);
  a.Invoke("Ping", 1.2f);  // the same name twice: both run
  b.gameObject().SetActive(false);  // a hidden object's calls still run
  for (int i = 0; i < 200; ++i) scene.Frame(0.02f);
  EXPECT_EQ(calls(), (std::vector<std::string>{"a.Ping@45", "b.Ping@45", "a.Ping@60", "a.Ping@60", "a.Pong@150"}));

  // The delay is game time: at 25 fps 1.2 s is 30 frames.
  log.clear();
  a.Invoke("Ping", 1.2f);
  const long long start = scene.time().frameCount;
  for (int i = 0; i < 40; ++i) scene.Frame(0.04f);
  EXPECT_EQ(calls(), (std::vector<std::string>{"a.Ping@" + std::to_string(start + 30)}));

  // Cancel-all drops every pending call of that component and only of it.
  log.clear();
  a.Invoke("Ping", 0.1f);
  a.Invoke("Pong", 0.2f);
  b.Invoke("Pong", 0.2f);
  EXPECT_TRUE(a.IsInvoking("Pong"));
  a.CancelInvoke();
  EXPECT_FALSE(a.IsInvoking("Ping"));
  for (int i = 0; i < 20; ++i) scene.Frame(0.02f);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].substr(0, 7), "b.Pong@");

  EXPECT_THROW(a.Invoke("NoSuchOperation", 1.0f), std::invalid_argument);
}

TEST_F(SceneTest, ACallScheduledByATimedCallWaitsForTheNextFrame) {
  std::vector<std::string> log;
  auto& a = scene.CreateObject("A").AddComponent<Recorder>(log, "a");
  int runs = 0;
  auto& b = scene.CreateObject("B").AddComponent<Recorder>(log, "b");
  b.onUpdate = nullptr;
  a.Invoke("Ping", 0.0f);
  a.onUpdate = [&] {
    if (runs++ == 1) a.Invoke("Pong", 0.0f);
  };
  scene.Frame(0.02f);
  scene.Frame(0.02f);
  scene.Frame(0.02f);
  std::vector<std::string> calls;
  for (const auto& s : log)
    if (s.find('@') != std::string::npos) calls.push_back(s);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Ping@1", "a.Pong@2"}));
}

TEST_F(SceneTest, SmoothedFrameTime) {
  for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
  EXPECT_FLOAT_EQ(scene.time().smoothDeltaTime, 0.02f);  // steady: equal to the frame time
  scene.Frame(0.2f);                                     // a hitch
  const float afterHitch = scene.time().smoothDeltaTime;
  EXPECT_GT(afterHitch, 0.02f);
  EXPECT_LT(afterHitch, 0.2f);
  float prev = afterHitch;
  for (int i = 0; i < 60; ++i) {
    scene.Frame(0.02f);
    EXPECT_LE(scene.time().smoothDeltaTime, prev);
    prev = scene.time().smoothDeltaTime;
  }
  EXPECT_NEAR(prev, 0.02f, 1e-4f);
  EXPECT_NEAR(scene.time().time, 71 * 0.02 + 0.18, 1e-5);
}

TEST(Random, RangeUniformityAndReproducibility) {
  rt::Random r(42);
  std::vector<int> hist(7, 0);
  for (int i = 0; i < 70000; ++i) {
    const int v = r.Next(0, 7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    ++hist[v];
  }
  for (int h : hist) EXPECT_NEAR(h, 10000, 500);
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_EQ(r.Next(3, 4), 3);
  // Negative and full int ranges.
  for (int i = 0; i < 1000; ++i) {
    const int v = r.Next(-4, 2);
    ASSERT_TRUE(v >= -4 && v < 2);
  }
  r.Next(INT32_MIN, INT32_MAX);

  rt::Random x(9), y(9), z(10);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int a = x.Next(0, 1000);
    EXPECT_EQ(a, y.Next(0, 1000));
    differs |= a != z.Next(0, 1000);
  }
  EXPECT_TRUE(differs);

  double sum = 0, sq = 0;
  for (int i = 0; i < 20000; ++i) {
    const double g = x.NextGaussian();
    sum += g;
    sq += g * g;
  }
  EXPECT_NEAR(sum / 20000, 0.0, 0.05);
  EXPECT_NEAR(std::sqrt(sq / 20000), 1.0, 0.05);
}

TEST(Random, TheSceneSeedDecidesEverySeed) {
  TempDir d1, d2;
  rt::Scene s1(rt::SceneConfig{d1.path(), 5}), s2(rt::SceneConfig{d2.path(), 5});
  EXPECT_EQ(s1.NewSeed(), s2.NewSeed());
  EXPECT_EQ(s1.random().Next(0, 1 << 30), s2.random().Next(0, 1 << 30));
}

}  // namespace
