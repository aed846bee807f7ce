#pragma once
// The scene: every object and component, the frame loop, and the platform services that
// components reach through it (time, input, physics, audio, preferences, files, SDKs).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.hpp"
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/game_object.hpp"
#include "platform/game_services.hpp"
#include "platform/http.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/time.hpp"
#include "platform/timers.hpp"

namespace rt {

class Button;
class Camera;
class PhysicsWorld;
class Preferences;
class ScrollRect;

struct SceneConfig {
  std::string dataDir;     // the app's data dir; its persistent data folder is <dataDir>/files
  std::uint64_t seed = 0;  // base seed of every random generator of the run
  std::string saveLog = {};  // when set, every write of the preference store is logged here
  // A testing aid: when set, the coupon server's base address (scheme, host and port) in
  // place of the one the build was configured with, e.g. a loopback server of a test.
  std::optional<std::string> couponServer = {};
};

// A definition of a whole object tree with its components, instantiated on demand
// (car models, menu groups, markers).
struct Template {
  std::string name;
  std::function<GameObject&(Scene&, GameObject* parent)> build;
};

class Scene {
 public:
  explicit Scene(SceneConfig config);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& Instantiate(const Template& t, GameObject* parent = nullptr) { return t.build(*this, parent); }
  // The first root object with this name, or a descendant of it through a '/' path.
  GameObject* Find(std::string_view path) const;

  // Runs one frame of `dt` seconds. See the frame order in scene.cpp.
  void Frame(float dt);
  // The app is paused (true) or resumed (false): every component's pause hook.
  void Pause(bool paused);
  // The app is about to quit: every component's quit hook, once.
  void Quit();
  bool quitHooksRan() const { return quitHooksRan_; }

  // The camera that draws the interface: pointer events land on the widgets of its layers
  // (see VisitWidgets). Without one, or while its object is hidden, nothing is under the
  // pointer and every press is on the road.
  void SetInterfaceCamera(const Camera* camera) { interfaceCamera_ = camera; }
  const Camera* interfaceCamera() const { return interfaceCamera_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Timers& timers() { return timers_; }
  PhysicsWorld& physics() { return *physics_; }
  Device& device() { return device_; }
  const Device& device() const { return device_; }
  GameServices& gameServices() { return *gameServices_; }
  // Replaces the game services (the scripted ones until the app installs others). Do it
  // before the game's boot, which signs in.
  void InstallGameServices(std::unique_ptr<GameServices> services) { gameServices_ = std::move(services); }
  // The scripted game services, or nullptr when others are installed.
  ScriptedGameServices* scriptedServices() { return dynamic_cast<ScriptedGameServices*>(gameServices_.get()); }
  // The two rewarded-video networks (scripted ones until the app installs others).
  AdNetworks& ads() { return ads_; }
  // The HTTP client; its finished requests reach the game at the start of each frame.
  HttpClient& http() { return http_; }
  // The coupon server's address set for a test run, if any (SceneConfig::couponServer).
  const std::optional<std::string>& couponServerOverride() const { return couponServer_; }
  AudioBackend& audio() { return *audio_; }
  // Replaces the audio back end (the window's real device); the default is silent.
  void SetAudio(std::unique_ptr<AudioBackend> backend) { audio_ = std::move(backend); }
  // The silent back end's log, or nullptr when another back end is in use.
  NullAudio* nullAudio() { return dynamic_cast<NullAudio*>(audio_.get()); }
  // The preference store in the persistent data folder, opened on first use. Throws
  // StoreError when it cannot be opened (the boot's failure handler catches it).
  Preferences& prefs();
  // The platform-wide generator, and seeds for generators of the game's own.
  Random& random() { return random_; }
  std::uint64_t NewSeed() { return SplitMix64(seedState_); }

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class GameObject;
  void Register(Component* c);
  void Unregister(Component* c);
  void SweepRemoved();
  void RouteInput();
  template <class Fn>
  static void ForEachShown(const std::vector<Component*>& list, Fn&& fn);

  Time time_;
  Input input_;
  const Camera* interfaceCamera_ = nullptr;
  Button* pressedButton_ = nullptr;  // under the last press, clicked when released over it
  ScrollRect* pressedScroll_ = nullptr;  // the scroll view the held press drags, if any
  Timers timers_;
  Device device_;
  std::unique_ptr<GameServices> gameServices_ = std::make_unique<ScriptedGameServices>();
  AdNetworks ads_;
  HttpClient http_;
  std::optional<std::string> couponServer_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<Preferences> prefs_;
  std::string saveLog_;
  std::uint64_t seedState_;
  Random random_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // every component, creation order; nullptr once removed
  // The components with each per-frame hook, in creation order (nullptr once removed), and
  // those still waiting for their start-up.
  std::vector<Component*> updates_, lateUpdates_, fixedUpdates_, unstarted_;
  std::vector<std::unique_ptr<Component>> removed_;
  std::unique_ptr<PhysicsWorld> physics_;  // last member: bodies are torn down first
  double physicsAccumulator_ = 0.0;
  bool quitHooksRan_ = false;
};

}  // namespace rt
