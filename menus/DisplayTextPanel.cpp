#include "menus/DisplayTextPanel.hpp"

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

std::array<rt::Button*, 6> DisplayTextPanel::Messages() const {
  return {FirstClickTextBtn, AquariumFishFullTextBtn, CreateBaseFishTextBtn,
          ViewSizeTextBtn,   FinalLevelTextBtn,       LevelUpTextBtn};
}

void DisplayTextPanel::DisplayTextPanelActive(std::int32_t index) {
  if (index >= 0 && index < static_cast<std::int32_t>(kShownSeconds.size())) {
    const auto messages = Messages();
    for (std::size_t i = 0; i < messages.size(); ++i)
      messages[i]->gameObject().SetActive(static_cast<std::int32_t>(i) == index);
    disAppealLeftTime = kShownSeconds[static_cast<std::size_t>(index)];
  }
  gameObject().SetActive(true);
  // Looked up once shown: a hidden panel's parts are not found.
  if (!popupAni) popupAni = gameObject().GetComponentInChildren<rt::Animation>();
  // Playing restarts the pop from its beginning, whether or not it was still running.
  if (popupAni) popupAni->Play();
}

void DisplayTextPanel::DisplayTextPanel_Close() { gameObject().SetActive(false); }

bool DisplayTextPanel::ActiveStateGet() const { return gameObject().activeSelf(); }

void DisplayTextPanel::Update() {
  disAppealLeftTime -= scene().time().smoothDeltaTime;
  if (disAppealLeftTime < 0.0f) DisplayTextPanel_Close();
}
