#pragma once
// The notice panel: one of six short messages, popped up, closing itself after a while.
#include <array>
#include <cstdint>

#include "platform/component.hpp"

namespace rt {
class Animation;
class Button;
class Text;
}  // namespace rt

class DisplayTextPanel : public rt::Component {
 public:
  // ---- The six messages, index order 0..5: their widgets and texts, set with the scene ----
  rt::Button* FirstClickTextBtn = nullptr;
  rt::Button* AquariumFishFullTextBtn = nullptr;
  rt::Button* CreateBaseFishTextBtn = nullptr;
  rt::Button* ViewSizeTextBtn = nullptr;
  rt::Button* FinalLevelTextBtn = nullptr;
  rt::Button* LevelUpTextBtn = nullptr;
  rt::Text* FirstClickText = nullptr;
  rt::Text* AquariumFishFullText = nullptr;
  rt::Text* CreateBaseFishText = nullptr;
  rt::Text* ViewSizeText = nullptr;
  rt::Text* FinalLevelText = nullptr;
  rt::Text* LevelUpText = nullptr;
  rt::Animation* popupAni = nullptr;  // the panel's pop, looked up on first use
  float disAppealLeftTime = 5.0f;     // seconds before the panel closes

  // Seconds each message stays up, by index.
  static constexpr std::array<float, 6> kShownSeconds{10.0f, 3.0f, 10.0f, 5.0f, 300.0f, 300.0f};

  // Shows message `index` (0..5); another index shows the panel as it was, with its time.
  void DisplayTextPanelActive(std::int32_t index);
  void DisplayTextPanel_Close();
  bool ActiveStateGet() const;
  // The countdown, while shown.
  void Update() override;

 private:
  std::array<rt::Button*, 6> Messages() const;
};
