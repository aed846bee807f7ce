#pragma once
// The desktop's rewarded video: a full-screen showcase of the car collection, a few seconds
// long, with a countdown and a close button. Watched to the end it earns; closed early (the
// button or the back key) it does not. While it plays the run controller's object is hidden,
// so the run (its car, its camera, the back key's menus) stands still underneath, and the
// scene steps no physics (its networks report the video showing); the frame loop, timed
// calls and the video itself keep running.
#include <functional>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt

class AdVideo_Screen : public rt::Component {
 public:
  static constexpr float kVideoSeconds = 5.0f;  // length of a video, game seconds
  static constexpr int kCarsShown = 4;          // cars of the collection in one video
  static constexpr float kTurnDegreesPerSecond = 90.0f;
  static constexpr int kCarLevelStep = 23;      // levels between two cars of one video

  // ---- Scene-set references ----
  rt::GameObject* Run_Object = nullptr;      // the run controller's object, held still while playing
  rt::GameObject* CarStage_Object = nullptr;  // where the showcased car turns
  rt::Text* Countdown_Text = nullptr;        // whole seconds left
  rt::Image* Countdown_Ring = nullptr;       // radial fill: the share of the video left
  rt::Image* Progress_Img = nullptr;         // horizontal fill: the share watched
  rt::Text* CarName_Text = nullptr;          // which car of the collection is shown
  const std::vector<rt::Template>* carTemplates = nullptr;  // the 89 car models, by level
  rt::Vec3 carPosition{0.0f};  // canvas units from the stage object's origin
  float carLength = 430.0f;                    // canvas units of a car's longest side

  // Plays a video; `onEnd(true)` once it was watched to the end, `onEnd(false)` when it was
  // closed early. False, and nothing happens, while a video is already playing.
  bool Video_Play(std::function<void(bool watched)> onEnd);
  bool Video_Playing() const { return playing_; }
  float Video_LeftTime() const;  // seconds
  // The close button: ends the video early.
  void VideoClose_Btn_OnClick();

  void Update() override;

 private:
  // Shows the video at `elapsed_`, or ends it once it has all been watched.
  void Refresh();
  void Video_End(bool watched);
  void ShowCar(int index);
  rt::GameObject& CarCopy(int level);
  // Canvas units per model unit, so the car's longest side is `carLength`.
  float CarScale(int level) const;

  bool playing_ = false;
  bool runWasShown_ = false;
  float elapsed_ = 0.0f;  // seconds of the current video
  int carIndex_ = -1;     // which of the video's cars is shown
  int firstLevel_ = 0;    // the first car of the next video; each video starts further on
  std::vector<int> levels_;  // this video's cars
  std::vector<rt::GameObject*> copies_;  // display copies by level, all made by the first video
  std::function<void(bool)> onEnd_;
};
