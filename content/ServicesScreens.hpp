#pragma once
// The screens of the desktop's game services, drawn over the game: the one-time sign-in
// prompt, the saved-game picker, the leaderboard (best ten with dates) and the achievements.
#include <array>
#include <string>
#include <vector>

#include "content/GameScene.hpp"
#include "platform/component.hpp"
#include "platform/game_services_local.hpp"

namespace rt {
class GameObject;
class Text;
}  // namespace rt

class PlayGames_Screen : public rt::Component, public rt::GameServicesScreens {
 public:
  static constexpr int kRows = 10;  // picker entries and leaderboard rows

  // ---- Set when the scene is built ----
  rt::GameObject* SignInPanel = nullptr;
  rt::GameObject* PickerPanel = nullptr;
  rt::GameObject* LeaderboardPanel = nullptr;
  rt::GameObject* AchievementsPanel = nullptr;
  rt::Text* PickerTitle = nullptr;
  rt::GameObject* PickerNewBtn = nullptr;
  rt::Text* PickerEmptyText = nullptr;
  std::array<rt::GameObject*, kRows> PickerRows{};
  std::array<rt::Text*, kRows> PickerRowTexts{};
  std::array<rt::GameObject*, kRows> PickerDeleteBtns{};
  std::array<rt::Text*, kRows> LeaderboardRowTexts{};
  rt::Text* LeaderboardEmptyText = nullptr;

  void ShowSignInPrompt(std::function<void(bool accepted)> answer) override;
  void ShowPicker(PickerRequest request) override;
  void ShowLeaderboard(const std::vector<rt::LeaderboardEntry>& best) override;
  void ShowAchievements() override;
  bool showing() const override;
  void Back() override;

  // The buttons.
  void SignIn_OnClick(bool accept);
  void SavedGame_Select(int row);
  void SavedGame_Delete(int row);
  void SavedGame_New();
  void Picker_Close();
  void Leaderboard_Close();
  void Achievements_Close();

  // How a leaderboard row reads: "1.  12 cars  2024-01-31 23:59".
  static std::string LeaderboardRowText(int rank, const rt::LeaderboardEntry& e);

 private:
  void Open(rt::GameObject* panel);
  void CloseAll();
  void FillPicker();
  void EndPicker(const PickerChoice& choice);

  std::function<void(bool)> signInAnswer_;
  PickerRequest picker_;
  std::vector<rt::SavedGameMetadata> listed_;
};

namespace content {
void BuildServicesScreens(rt::Scene& scene, GameScene& game);
}  // namespace content
