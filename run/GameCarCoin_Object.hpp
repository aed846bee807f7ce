#pragma once
// Up to three coin digits floating over the road after a parking.
#include <memory>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace rt

class GameCarCoin_Object : public rt::Component {
 public:
  std::vector<std::shared_ptr<const rt::Sprite>> NumSprite_List;  // digits 0..9
  std::vector<rt::GameObject*> NumObject_List;                   // 3 places, most significant first
  std::vector<rt::SpriteRenderer*> NumSpriteRenderer_List;       // the picture of each place
  std::vector<int> NumStringList;                                // digits of the value shown

  void Awake() override;
  // Shows `coinValue` over `position` (its first three digits when it has more).
  void SetActive(rt::Vec3 position, int coinValue);
  void SetActive_False();
};
