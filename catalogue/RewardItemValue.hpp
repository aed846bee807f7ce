#pragma once
// The floating reward marker: shows an amount, rises for 2.5 s, then credits the coins.
#include <cstdint>
#include <memory>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {
class GameObject;
class TextMesh;
struct Sprite;
}  // namespace rt
class FishObject;

class RewardItemValue : public rt::Component {
 public:
  std::shared_ptr<const rt::Sprite> CoinManyImage, RubyManyImage, DiamondManyImage;
  rt::GameObject* RewardItemValue_Image = nullptr;  // has a sprite renderer
  rt::TextMesh* ValueText = nullptr;
  rt::TextMesh* ValueText_Back = nullptr;
  ::FishObject* FishObject = nullptr;
  float leftTime_remove = 2.5f;     // seconds until the marker credits
  std::int32_t coinValue = 100;
  rt::Vec3 coinVector{0.0f, 2.0f, 0.0f};  // rise, world units per second
  rt::Vec3 position{150.0f, 37.0f, 16.5f};
  std::int32_t ViewCoinValue = 100;
  float updataLeftTime = 0.0f;

  void Insert(int value);
  void Update() override;
};
