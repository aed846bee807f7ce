#include "content/Effects.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/Meshes.hpp"
#include "content/Pictures.hpp"
#include "platform/game_object.hpp"
#include "platform/particles.hpp"

namespace content {

void PlayOnStart::Start() {
  if (auto* ps = gameObject().GetComponent<rt::ParticleSystem>()) ps->Play();
}

namespace {

using Kind = rt::ParticleSystem::Kind;

rt::ParticleSystem& AddParticles(rt::GameObject& o, Kind kind, float duration, float lifetime, rt::Vec4 color,
                                 float size, float rate, float speed) {
  auto& ps = o.AddComponent<rt::ParticleSystem>();
  ps.kind = kind;
  ps.duration = duration;  // seconds
  ps.lifetime = lifetime;  // seconds
  ps.loop = false;
  ps.color = color;
  ps.size = size;    // world units
  ps.rate = rate;    // particles per second
  ps.speed = speed;  // world units per second
  return ps;
}

}  // namespace

RunEffects BuildRunEffects(rt::Scene& scene) {
  RunEffects fx;
  // Tyre smoke lasts about as long as a turn (one second); the run starts it at each tap and
  // stops it when the car comes to rest, so none is born over a parked car. Each puff stays
  // where the tyres were when it was born (world space): a trail along the slide.
  // Grey puffs about half a car wide, so they read over the light road from the camera 35 up.
  const rt::Vec4 tyreSmoke{0.78f, 0.78f, 0.8f, 0.92f};
  fx.skidSmoke = &scene.CreateObject("SkidSmoke_Particle");
  fx.skidSmokeSystem = &AddParticles(*fx.skidSmoke, Kind::Smoke, 1.0f, 1.0f, tyreSmoke, 2.4f, 50.0f, 1.2f);
  fx.skidSmokeSystem->worldSpace = true;
  fx.skidSmokeFront = &scene.CreateObject("SkidSmoke_Particle_front");
  fx.skidSmokeFrontSystem = &AddParticles(*fx.skidSmokeFront, Kind::Smoke, 1.0f, 0.8f, tyreSmoke, 1.8f, 36.0f, 1.0f);
  fx.skidSmokeFrontSystem->worldSpace = true;

  // The crash: a hot fireball (white-yellow at first, then orange, then soot) and about thirty
  // chunks thrown out onto the road.
  rt::GameObject& boom = scene.CreateObject("Explosion_Particle");
  fx.explosion = &AddParticles(boom, Kind::Explosion, 0.3f, 1.1f, {1.0f, 0.5f, 0.1f, 1.0f}, 2.2f, 240.0f, 11.0f);
  rt::GameObject& chunks = scene.CreateObject("Explosion_Debris", &boom);
  fx.debris = &AddParticles(chunks, Kind::Debris, 0.1f, 1.5f, {0.3f, 0.28f, 0.27f, 1.0f}, 0.55f, 300.0f, 14.0f);

  // The arrow: a shaft along x and a chevron head at +x, lying flat, lit so it glows.
  rt::GameObject& arrow = scene.CreateObject("ArrowObject");
  auto paint = MakeMaterial({0.55f, 1.0f, 0.25f, 1.0f}, false);
  AddBox(scene, arrow, "Shaft", {-0.2f, 0.0f, 0.0f}, {2.0f, 0.25f, 0.42f}, paint);
  constexpr float kTip = 1.5f, kBar = 1.1f, kHalfAngle = 35.0f;  // world units, degrees
  const float c = std::cos(glm::radians(kHalfAngle)) * kBar * 0.5f, s = std::sin(glm::radians(kHalfAngle)) * kBar * 0.5f;
  AddBox(scene, arrow, "Head_L", {kTip - c, 0.0f, s}, {kBar, 0.25f, 0.42f}, paint, rt::EulerDeg(0, kHalfAngle, 0));
  AddBox(scene, arrow, "Head_R", {kTip - c, 0.0f, -s}, {kBar, 0.25f, 0.42f}, paint, rt::EulerDeg(0, -kHalfAngle, 0));
  arrow.SetActive(false);
  fx.arrow = &arrow;
  return fx;
}

rt::Template CelebrationTemplate(int index) {
  struct Look { const char* name; Kind kind; rt::Vec4 color; float size, rate, speed; };
  static const Look looks[] = {
      {"jumpParticle_00", Kind::Confetti, {1.0f, 1.0f, 1.0f, 1.0f}, 0.25f, 160.0f, 9.0f},
      {"jumpParticle_01", Kind::Fountain, {1.0f, 0.82f, 0.25f, 1.0f}, 0.3f, 120.0f, 11.0f},
      {"jumpParticle_02", Kind::Stars, {1.0f, 0.95f, 0.45f, 1.0f}, 0.5f, 60.0f, 7.0f},
  };
  if (index < 0 || index > 2) throw std::out_of_range("no celebration " + std::to_string(index));
  const Look look = looks[index];
  rt::Template t;
  t.name = look.name;
  t.build = [look](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
    rt::GameObject& o = scene.CreateObject(look.name, parent);
    o.SetLocalRotation(rt::EulerDeg(-90.0f, 0.0f, 0.0f));
    AddParticles(o, look.kind, 0.6f, 1.6f, look.color, look.size, look.rate, look.speed);
    return o;
  };
  return t;
}

const std::vector<std::shared_ptr<const rt::Sprite>>& DigitSprites() {
  static const std::vector<std::shared_ptr<const rt::Sprite>> digits = [] {
    std::vector<std::shared_ptr<const rt::Sprite>> v;
    for (int d = 0; d < 10; ++d) v.push_back(PictureSprite(DigitPicture(d)));
    return v;
  }();
  return digits;
}

}  // namespace content
