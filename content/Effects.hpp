#pragma once
// Particle effects of a run, the free-bay arrow and the digit pictures.
#include <memory>
#include <vector>

#include "platform/component.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

namespace rt {
class GameObject;
class ParticleSystem;
}  // namespace rt

namespace content {

// Starts its object's particle system the first time the object is shown (exhaust smoke).
class PlayOnStart : public rt::Component {
 public:
  void Start() override;
};

struct RunEffects {
  // Tyre smoke behind the rear and the front wheels during a turn; placed by the run.
  rt::GameObject* skidSmoke = nullptr;
  rt::ParticleSystem* skidSmokeSystem = nullptr;
  rt::GameObject* skidSmokeFront = nullptr;
  rt::ParticleSystem* skidSmokeFrontSystem = nullptr;
  rt::ParticleSystem* explosion = nullptr;  // the crash: a fireball
  rt::ParticleSystem* debris = nullptr;     // and chunks thrown out (a child of the fireball's object)
  // Points at the free bay: towards +x at identity rotation, hidden until the item is used.
  rt::GameObject* arrow = nullptr;
};
RunEffects BuildRunEffects(rt::Scene& scene);

// The celebrations over a parked car: 0 confetti, 1 fountain, 2 stars. Each emits along its
// object's +z; the template turns it −90° about x so that is straight up.
rt::Template CelebrationTemplate(int index);

// The pictures of the digits 0..9 (Picture::Digit0 .., named "digit_0" .. "digit_9").
const std::vector<std::shared_ptr<const rt::Sprite>>& DigitSprites();

}  // namespace content
