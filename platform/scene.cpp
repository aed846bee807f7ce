#include "platform/scene.hpp"

#include <algorithm>

#include "platform/camera.hpp"
#include "platform/physics.hpp"
#include "platform/preferences.hpp"
#include "platform/scroll_view.hpp"
#include "platform/widgets.hpp"

namespace rt {

Scene::Scene(SceneConfig config)
    : device_(config.dataDir.empty() ? DefaultDataDir() : config.dataDir),
      couponServer_(std::move(config.couponServer)),
      audio_(std::make_unique<NullAudio>()),
      saveLog_(std::move(config.saveLog)),
      seedState_(config.seed),
      random_(SplitMix64(seedState_)),
      physics_(std::make_unique<PhysicsWorld>()) {
  for (auto* list : {&components_, &updates_, &lateUpdates_, &fixedUpdates_, &unstarted_}) list->reserve(1024);
}

Scene::~Scene() {
  // Bullet's objects go first; components never call into physics from their destructors.
  physics_.reset();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& o = *objects_.back();
  if (parent) o.SetParent(parent);
  return o;
}

GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view root = path.substr(0, slash);
  for (const auto& o : objects_)
    if (!o->parent() && o->name() == root)
      return slash == std::string_view::npos ? o.get() : o->FindPath(path.substr(slash + 1));
  return nullptr;
}

Preferences& Scene::prefs() {
  if (!prefs_) {
    auto p = std::make_unique<Preferences>(device_.persistentDataPath() + "/prefs.sqlite3");
    if (!saveLog_.empty()) p->SetCommitLog(saveLog_);
    prefs_ = std::move(p);
  }
  return *prefs_;
}

void Scene::Register(Component* c) {
  components_.push_back(c);
  if (c->hooks_ & Component::kUpdate) updates_.push_back(c);
  if (c->hooks_ & Component::kLateUpdate) lateUpdates_.push_back(c);
  if (c->hooks_ & Component::kFixedUpdate) fixedUpdates_.push_back(c);
  if (c->hooks_) unstarted_.push_back(c);
}

void Scene::Unregister(Component* c) {
  c->removed_ = true;
  // Neither is freed before the frame ends, but neither may be used once it has gone.
  if (c == pressedButton_) pressedButton_ = nullptr;
  if (c == pressedScroll_) pressedScroll_ = nullptr;
  if (c == interfaceCamera_) interfaceCamera_ = nullptr;
  for (auto* list : {&components_, &updates_, &lateUpdates_, &fixedUpdates_, &unstarted_}) {
    auto it = std::find(list->begin(), list->end(), c);
    if (it != list->end()) *it = nullptr;
  }
}

void Scene::SweepRemoved() {
  if (removed_.empty()) return;
  for (auto* list : {&components_, &updates_, &lateUpdates_, &fixedUpdates_, &unstarted_}) std::erase(*list, nullptr);
  removed_.clear();
}

template <class Fn>
void Scene::ForEachShown(const std::vector<Component*>& list, Fn&& fn) {
  // By index and up to the size at the start: a hook may add components, which then wait
  // for the next frame's start-up.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->gameObject_->activeInHierarchy()) fn(*c);
  }
}

void Scene::RouteInput() {
  const Camera* camera = interfaceCamera_ && interfaceCamera_->gameObject().activeInHierarchy() ? interfaceCamera_ : nullptr;
  auto hitTest = [&](Vec2 p) { return camera ? HitTestWidgets(*this, camera->cullingMask, p) : WidgetHit{}; };
  for (const Input::Event& e : input_.BeginFrame()) {
    switch (e.kind) {
      case Input::EventKind::PointerDown: {
        const WidgetHit hit = hitTest(e.point);
        pressedButton_ = hit.button;
        pressedScroll_ = hit.scroll;
        if (pressedScroll_) pressedScroll_->PointerDown(e.point);
        if (!input_.pointerDown_) {
          input_.pointerDown_ = true;
          input_.pointerPosition_ = e.point;
          input_.pointerOverInterface_ = hit.widget != nullptr;
        }
        break;
      }
      case Input::EventKind::PointerMove:
        // A press that moves far enough is a drag of its scroll view, no longer a click.
        if (pressedScroll_ && pressedScroll_->PointerMove(e.point)) pressedButton_ = nullptr;
        break;
      case Input::EventKind::Wheel:
        if (ScrollRect* scroll = hitTest(e.point).scroll) scroll->Wheel(e.wheel);
        break;
      case Input::EventKind::PointerUp: {
        if (pressedScroll_) {
          if (pressedScroll_->PointerMove(e.point)) pressedButton_ = nullptr;
          pressedScroll_->PointerUp(e.point);
          pressedScroll_ = nullptr;
        }
        Button* pressed = pressedButton_;
        pressedButton_ = nullptr;
        // A press released over the same button; its listeners may change the interface,
        // so the next event is tested against the interface as they left it.
        if (pressed && hitTest(e.point).button == pressed) pressed->Click();
        break;
      }
      case Input::EventKind::BackKey:
        input_.backKeyDown_ = true;
        break;
    }
  }
}

// The frame, in this order (the one place it is written down):
//   0. networks   the rewarded-video networks finish what they were doing (their events
//                 and callbacks run here, as a real network's arrive between frames),
//                 then the HTTP requests that finished hand over their results, then
//                 the game services deliver their completions
//   1. input      the events queued since the last frame are routed in order: each press
//                 and release finds the topmost widget under it on the interface camera's
//                 layers (VisitWidgets, the walk the interface is drawn with); a release
//                 over the button its press landed on clicks it, so button listeners run
//                 here, before any update; a press in a scroll view that moves past its
//                 threshold drags the view and clicks nothing; the wheel steps the view
//                 under it; the frame's first press becomes pointerDown(), over the
//                 interface or not, and the back key backKeyDown()
//   2. start-up   Start() of each component not started yet whose object is shown
//   3. updates    Update() of every shown component, in the order they were created
//   4. timers     every timed call that is due, shown or not, in order of due time
//   5. physics    for each fixed 0.02 s step that is due: FixedUpdate() of shown
//                 components, queued body changes, one Bullet step, moved poses back;
//                 none while a network's video is on the screen
//   6. contacts   after each step, OnCollisionEnter on both objects of each pair that
//                 began touching in it (never from inside Bullet)
//   7. after      LateUpdate() of every shown component (the camera follows here)
//   8. drawing    done by the window once Frame returns
void Scene::Frame(float dt) {
  time_.BeginFrame(dt);
  ads_.Poll();
  http_.Poll();
  gameServices_->Poll();
  RouteInput();

  // Start-up, in creation order; a component added by a Start() starts in this same pass.
  bool anyStarted = false;
  for (std::size_t i = 0; i < unstarted_.size(); ++i) {
    Component* c = unstarted_[i];
    if (c && c->gameObject_->activeInHierarchy()) {
      c->started_ = true;
      unstarted_[i] = nullptr;
      anyStarted = true;
      c->Start();
    }
  }
  if (anyStarted) std::erase(unstarted_, nullptr);
  // A start-up that asked to quit (a failed boot) ends the frame here: nothing else runs.
  if (device_.quitRequested()) return;

  ForEachShown(updates_, [](Component& c) { c.Update(); });

  timers_.RunDue(time_.time);

  // A long hitch runs at most this many steps, so a slow frame cannot snowball.
  constexpr int kMaxStepsPerFrame = 8;
  constexpr double kStep = Time::kFixedDeltaTime;
  // While a rewarded video covers the screen the world stands still, as a phone app does
  // behind a full-screen video, and no steps are owed once it has gone.
  physicsAccumulator_ = ads_.videoShowing() ? 0.0 : std::min(physicsAccumulator_ + dt, kStep * kMaxStepsPerFrame);
  while (physicsAccumulator_ >= kStep - 1e-6) {
    physicsAccumulator_ -= kStep;
    ForEachShown(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
    physics_->Step(Time::kFixedDeltaTime);
    physics_->DeliverContacts();
  }
  if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;

  ForEachShown(lateUpdates_, [](Component& c) { c.LateUpdate(); });

  SweepRemoved();
  // The frame's work is done: a screen reader that draws nothing answers its requests now.
  device_.screenCapture().EndOfFrame();
}

void Scene::Pause(bool paused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->gameObject_->activeInHierarchy()) c->OnApplicationPause(paused);
}

void Scene::Quit() {
  if (quitHooksRan_) return;
  quitHooksRan_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->gameObject_->activeInHierarchy()) c->OnApplicationQuit();
  // A request still in flight may hold up quitting by a second at most, then is abandoned.
  http_.Shutdown(std::chrono::milliseconds(1000));
}

}  // namespace rt
