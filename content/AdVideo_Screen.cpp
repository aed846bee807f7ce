#include "content/AdVideo_Screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/CarModels.hpp"
#include "platform/game_object.hpp"
#include "platform/particles.hpp"
#include "platform/physics.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"

namespace {

constexpr int kLitModelLayer = 8;   // 3D pieces in the interface that the light reaches
constexpr float kCarTilt = -24.0f;  // degrees: the turning car leans its roof towards the viewer
constexpr float kFirstYaw = -135.0f;  // degrees: each car starts showing its front three-quarters
constexpr int kNextVideoStep = 7;   // levels the next video's first car is further on
constexpr float kPopSeconds = 0.3f;  // a car's pop as it comes on

// Every part of a display copy on the lit interface layer; its exhaust smoke is left off.
void PrepareForInterface(rt::GameObject& o) {
  o.layer = kLitModelLayer;
  if (o.GetComponent<rt::ParticleSystem>()) o.SetActive(false);
  for (rt::GameObject* child : o.children()) PrepareForInterface(*child);
}

}  // namespace

bool AdVideo_Screen::Video_Play(std::function<void(bool watched)> onEnd) {
  if (playing_) return false;
  playing_ = true;
  onEnd_ = std::move(onEnd);
  elapsed_ = 0.0f;
  carIndex_ = -1;
  levels_.clear();
  const int n = carTemplates ? static_cast<int>(carTemplates->size()) : 0;
  // Every car's display copy is built by the first video, all at once: each video shows
  // other cars, and a copy built while one plays would stall its frames. Later videos only
  // show and hide them.
  if (copies_.empty())
    for (int level = 0; level < n; ++level) CarCopy(level).SetActive(false);
  if (n > 0) {
    for (int k = 0; k < kCarsShown; ++k) levels_.push_back((firstLevel_ + k * kCarLevelStep) % n);
    firstLevel_ = (firstLevel_ + kNextVideoStep) % n;
  }
  // The run stands still underneath: its controller (and with it the road camera, the car's
  // moves and the back key's menus) waits until the video has gone.
  runWasShown_ = Run_Object && Run_Object->activeSelf();
  if (runWasShown_) Run_Object->SetActive(false);
  gameObject().SetActive(true);
  Refresh();  // the first picture: full countdown, first car
  return true;
}

float AdVideo_Screen::Video_LeftTime() const { return playing_ ? std::max(0.0f, kVideoSeconds - elapsed_) : 0.0f; }

void AdVideo_Screen::VideoClose_Btn_OnClick() {
  if (playing_) Video_End(false);
}

void AdVideo_Screen::Update() {
  if (!playing_) return;
  if (scene().input().backKeyDown()) {
    Video_End(false);
    return;
  }
  elapsed_ += scene().time().smoothDeltaTime;
  Refresh();
}

void AdVideo_Screen::Refresh() {
  if (elapsed_ >= kVideoSeconds) {
    Video_End(true);
    return;
  }
  const float slot = kVideoSeconds / static_cast<float>(kCarsShown);
  const int index = std::min(static_cast<int>(elapsed_ / slot), kCarsShown - 1);
  if (index != carIndex_) ShowCar(index);

  if (carIndex_ >= 0 && carIndex_ < static_cast<int>(levels_.size())) {
    const int level = levels_[static_cast<std::size_t>(carIndex_)];
    rt::GameObject& car = CarCopy(level);
    const float t = elapsed_ - slot * static_cast<float>(carIndex_);  // seconds of this car
    const float yaw = kFirstYaw + t * kTurnDegreesPerSecond;
    car.SetLocalRotation(rt::AngleAxisDeg(kCarTilt, {1.0f, 0.0f, 0.0f}) * rt::AngleAxisDeg(yaw, {0.0f, 1.0f, 0.0f}));
    // Each car pops in: from 80 % of its size to full, easing out.
    const float k = std::min(1.0f, t / kPopSeconds);
    car.SetLocalScale(rt::Vec3(CarScale(level) * (1.0f - 0.2f * (1.0f - k) * (1.0f - k))));
  }
  const float left = kVideoSeconds - elapsed_;
  if (Countdown_Text) Countdown_Text->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (Countdown_Ring) Countdown_Ring->fillAmount = left / kVideoSeconds;
  if (Progress_Img) Progress_Img->fillAmount = elapsed_ / kVideoSeconds;
}

void AdVideo_Screen::Video_End(bool watched) {
  playing_ = false;
  for (rt::GameObject* copy : copies_)
    if (copy) copy->SetActive(false);
  gameObject().SetActive(false);
  if (runWasShown_ && Run_Object) Run_Object->SetActive(true);
  runWasShown_ = false;
  std::function<void(bool)> done = std::move(onEnd_);
  onEnd_ = nullptr;
  if (done) done(watched);
}

void AdVideo_Screen::ShowCar(int index) {
  carIndex_ = index;
  for (rt::GameObject* copy : copies_)
    if (copy) copy->SetActive(false);
  if (index < 0 || index >= static_cast<int>(levels_.size())) return;
  const int level = levels_[static_cast<std::size_t>(index)];
  CarCopy(level).SetActive(true);
  if (CarName_Text)
    CarName_Text->text = "Car " + std::to_string(level + 1) + " of " + std::to_string(carTemplates->size());
}

float AdVideo_Screen::CarScale(int level) const {
  const content::CarModelDef& d = content::CarModels()[static_cast<std::size_t>(level)];
  return carLength / std::max(d.length, d.width);
}

rt::GameObject& AdVideo_Screen::CarCopy(int level) {
  if (copies_.empty()) copies_.assign(carTemplates->size(), nullptr);
  rt::GameObject*& slot = copies_[static_cast<std::size_t>(level)];
  if (slot) return *slot;
  // A display copy: the model's meshes only, nothing the run or physics would see.
  rt::GameObject& car = scene().Instantiate((*carTemplates)[static_cast<std::size_t>(level)], CarStage_Object);
  car.SetName("Showcase_" + car.name());
  car.tag.clear();
  car.RemoveComponent<GameCar>();
  car.RemoveComponent<rt::RigidBody>();
  car.RemoveComponent<rt::BoxCollider>();
  PrepareForInterface(car);
  const content::CarModelDef& d = content::CarModels()[static_cast<std::size_t>(level)];
  const float scale = CarScale(level);
  car.SetLocalScale(rt::Vec3(scale));
  // The model's origin is 0.6 above its wheels' bottom; centre the body on the stage.
  const float lift = -(content::kCarBottom + d.height * 0.5f) * scale;
  car.SetLocalPosition(carPosition + rt::Vec3{0.0f, lift, 0.0f});
  slot = &car;
  return car;
}
