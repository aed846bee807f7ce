#include "content/ServicesScreens.hpp"

#include <cstdio>

#include "content/FlowWidgets.hpp"
#include "content/RunHud.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

using namespace content::flowui;

namespace {
const Box kPrompt{"SignInPanel", {0.5f, 0.5f}, {-14.0f, 40.0f}, {540.0f, 520.0f}};
const Box kPromptIcon{"SignIn_Icon", {0.5f, 1.0f}, {0.0f, -90.0f}, {100.0f, 100.0f}};
const Box kPromptText{"SignIn_Text", {0.5f, 0.5f}, {0.0f, 30.0f}, {500.0f, 170.0f}};
const Box kAccept{"SignIn_OnClick(true)", {0.5f, 0.0f}, {-125.0f, 90.0f}, {230.0f, 110.0f}};
const Box kDecline{"SignIn_OnClick(false)", {0.5f, 0.0f}, {125.0f, 90.0f}, {230.0f, 110.0f}};

// Picker and leaderboard share one tall panel shape: a title, rows, a close button.
const Box kListPanel{"", {0.5f, 0.5f}, {0.0f, 20.0f}, {660.0f, 1160.0f}};
const Box kListTitle{"", {0.5f, 1.0f}, {0.0f, -70.0f}, {520.0f, 70.0f}};
const Box kListClose{"", {1.0f, 1.0f}, {-60.0f, -60.0f}, {76.0f, 76.0f}};
const Box kNew{"SavedGame_New", {0.5f, 1.0f}, {0.0f, -160.0f}, {600.0f, 80.0f}};
const Box kEmpty{"", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 80.0f}};
// The lists cover the screen they were opened over.
const rt::Vec4 kOpaque{0.11f, 0.13f, 0.22f, 1.0f};
constexpr float kFirstRowY = -255.0f;  // canvas units below the panel's top
constexpr float kRowStep = 88.0f;

std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}
std::string DateText(const rt::LocalDateTime& t) {
  return std::to_string(t.year) + "-" + Two(t.month) + "-" + Two(t.day) + " " + Two(t.hour) + ":" + Two(t.minute);
}
Box Named(Box b, const std::string& name, std::vector<std::string>& names) {
  names.push_back(name);
  b.name = names.back().c_str();
  return b;
}
}  // namespace

std::string PlayGames_Screen::LeaderboardRowText(int rank, const rt::LeaderboardEntry& e) {
  return std::to_string(rank) + ".   " + std::to_string(e.score) + (e.score == 1 ? " car" : " cars") + "   " +
         DateText(e.when);
}

bool PlayGames_Screen::showing() const { return gameObject().activeSelf(); }

void PlayGames_Screen::Back() {
  if (SignInPanel->activeSelf()) return SignIn_OnClick(false);
  if (PickerPanel->activeSelf()) return Picker_Close();
  CloseAll();
}

void PlayGames_Screen::CloseAll() {
  for (rt::GameObject* p : {SignInPanel, PickerPanel, LeaderboardPanel, AchievementsPanel}) p->SetActive(false);
  gameObject().SetActive(false);
}

void PlayGames_Screen::Open(rt::GameObject* panel) {
  CloseAll();
  gameObject().SetActive(true);
  panel->SetActive(true);
  if (auto* pop = panel->GetComponent<rt::Animation>()) pop->Play();
}

void PlayGames_Screen::ShowSignInPrompt(std::function<void(bool)> answer) {
  signInAnswer_ = std::move(answer);
  Open(SignInPanel);
}

void PlayGames_Screen::SignIn_OnClick(bool accept) {
  CloseAll();
  auto answer = std::move(signInAnswer_);
  signInAnswer_ = nullptr;
  if (answer) answer(accept);
}

void PlayGames_Screen::ShowPicker(PickerRequest request) {
  picker_ = std::move(request);
  PickerTitle->text = picker_.title;
  PickerNewBtn->SetActive(picker_.allowCreate);
  FillPicker();
  Open(PickerPanel);
}

void PlayGames_Screen::FillPicker() {
  listed_ = picker_.list ? picker_.list() : std::vector<rt::SavedGameMetadata>{};
  for (int i = 0; i < kRows; ++i) {
    const bool shown = i < static_cast<int>(listed_.size());
    PickerRows[i]->SetActive(shown);
    if (!shown) continue;
    const rt::SavedGameMetadata& g = listed_[i];
    PickerRowTexts[i]->text = g.name + (g.description.empty() ? "" : "\n" + g.description);
    PickerDeleteBtns[i]->SetActive(picker_.allowDelete);
  }
  PickerEmptyText->gameObject().SetActive(listed_.empty());
}

void PlayGames_Screen::EndPicker(const PickerChoice& choice) {
  CloseAll();
  auto done = std::move(picker_.done);
  picker_ = {};
  if (done) done(choice);
}

void PlayGames_Screen::SavedGame_Select(int row) {
  if (row < 0 || row >= static_cast<int>(listed_.size())) return;
  EndPicker({PickerChoice::Kind::Selected, listed_[row].name});
}

void PlayGames_Screen::SavedGame_Delete(int row) {
  if (!picker_.allowDelete || row < 0 || row >= static_cast<int>(listed_.size())) return;
  if (picker_.remove) picker_.remove(listed_[row].name);
  FillPicker();
}

void PlayGames_Screen::SavedGame_New() {
  if (picker_.allowCreate) EndPicker({PickerChoice::Kind::New, ""});
}

void PlayGames_Screen::Picker_Close() { EndPicker({PickerChoice::Kind::Closed, ""}); }

void PlayGames_Screen::ShowLeaderboard(const std::vector<rt::LeaderboardEntry>& best) {
  for (int i = 0; i < kRows; ++i) {
    const bool shown = i < static_cast<int>(best.size());
    LeaderboardRowTexts[i]->gameObject().SetActive(shown);
    if (shown) LeaderboardRowTexts[i]->text = LeaderboardRowText(i + 1, best[i]);
  }
  LeaderboardEmptyText->gameObject().SetActive(best.empty());
  Open(LeaderboardPanel);
}

void PlayGames_Screen::Leaderboard_Close() { CloseAll(); }

void PlayGames_Screen::ShowAchievements() { Open(AchievementsPanel); }

void PlayGames_Screen::Achievements_Close() { CloseAll(); }

namespace content {

void BuildServicesScreens(rt::Scene& scene, GameScene& g) {
  rt::GameObject& root = scene.CreateObject("PlayGames_Screen");
  root.layer = content::kUiLayer;
  PlayGames_Screen& m = root.AddComponent<PlayGames_Screen>();
  g.servicesScreen = &m;
  PlayGames_Screen* s = &m;
  // Names made from row numbers live as long as the scene's boxes are read (only here).
  std::vector<std::string> names;
  names.reserve(64);
  Backdrop(scene, &root, "PlayGames_Back");

  // The sign-in prompt.
  rt::GameObject& prompt = Panel(scene, &root, kPrompt);
  m.SignInPanel = &prompt;
  IconNode(scene, &prompt, kPromptIcon, Icon::EmojiEvents, 90, kGold);
  TextNode(scene, &prompt, kPromptText,
           "Sign in to game services?\nYour leaderboard and cloud saves\nstay on this computer.", 32, kWhite);
  Button(scene, &prompt, kAccept, kGreen, Icon::CheckCircle, "Sign in", 30, [s] { s->SignIn_OnClick(true); });
  Button(scene, &prompt, kDecline, kGrey, Icon::Close, "Not now", 30, [s] { s->SignIn_OnClick(false); });

  // The saved-game picker.
  rt::GameObject& picker = Panel(scene, &root, Named(kListPanel, "PickerPanel", names), kOpaque);
  m.PickerPanel = &picker;
  m.PickerTitle = &TextNode(scene, &picker, Named(kListTitle, "PickerTitle", names), "", 40, kWhite,
                            rt::Text::Face::Bold);
  Button(scene, &picker, Named(kListClose, "Picker_Close", names), kGrey, Icon::Close, "", 0,
         [s] { s->Picker_Close(); });
  m.PickerNewBtn = Button(scene, &picker, kNew, kBlue, Icon::AddCircle, "New saved game", 32,
                          [s] { s->SavedGame_New(); })
                       .object;
  m.PickerEmptyText = &TextNode(scene, &picker, Named(kEmpty, "PickerEmptyText", names), "No saved games", 32, kMuted);
  for (int i = 0; i < PlayGames_Screen::kRows; ++i) {
    const float y = kFirstRowY - kRowStep * static_cast<float>(i);
    const std::string n = std::to_string(i);
    rt::GameObject& row =
        Node(scene, &picker, Named({"", {0.5f, 1.0f}, {-45.0f, y}, {510.0f, 78.0f}}, "SavedGame_Select(" + n + ")", names));
    Paint(row, kInset, 18.0f);
    row.AddComponent<rt::Button>().AddListener([s, i] { s->SavedGame_Select(i); });
    m.PickerRows[i] = &row;
    m.PickerRowTexts[i] =
        &TextNode(scene, &row, Named({"", {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 74.0f}}, "SavedGameText(" + n + ")", names),
                  "", 24, kWhite);
    m.PickerDeleteBtns[i] = Button(scene, &row,
                                   Named({"", {1.0f, 0.5f}, {48.0f, 0.0f}, {74.0f, 74.0f}}, "SavedGame_Delete(" + n + ")", names),
                                   kRed, Icon::Cancel, "", 0, [s, i] { s->SavedGame_Delete(i); })
                                .object;
  }

  // The leaderboard.
  rt::GameObject& board = Panel(scene, &root, Named(kListPanel, "LeaderboardPanel", names), kOpaque);
  m.LeaderboardPanel = &board;
  IconNode(scene, &board, {"Leaderboard_Icon", {0.5f, 1.0f}, {-250.0f, -70.0f}, {70.0f, 70.0f}}, Icon::Leaderboard, 60,
           kGold);
  TextNode(scene, &board, Named(kListTitle, "LeaderboardTitle", names), "Most cars in one run", 38, kWhite,
           rt::Text::Face::Bold);
  Button(scene, &board, Named(kListClose, "Leaderboard_Close", names), kGrey, Icon::Close, "", 0,
         [s] { s->Leaderboard_Close(); });
  m.LeaderboardEmptyText = &TextNode(scene, &board, Named(kEmpty, "LeaderboardEmptyText", names), "No scores yet", 32, kMuted);
  for (int i = 0; i < PlayGames_Screen::kRows; ++i) {
    const float y = kFirstRowY + 60.0f - kRowStep * static_cast<float>(i);
    rt::GameObject& row = Node(scene, &board,
                               Named({"", {0.5f, 1.0f}, {0.0f, y}, {600.0f, 78.0f}}, "LeaderboardRow(" + std::to_string(i) + ")", names));
    Paint(row, i == 0 ? rt::Vec4{0.32f, 0.27f, 0.1f, 1.0f} : kInset, 18.0f);
    m.LeaderboardRowTexts[i] = &Write(row, "", 28, i == 0 ? kGold : kWhite);
  }

  // The achievements: none exist, so the list is empty under its title.
  rt::GameObject& ach = Panel(scene, &root, Named(kListPanel, "AchievementsPanel", names), kOpaque);
  m.AchievementsPanel = &ach;
  IconNode(scene, &ach, {"Achievements_Icon", {0.5f, 1.0f}, {-190.0f, -70.0f}, {70.0f, 70.0f}}, Icon::MilitaryTech, 60,
           kGold);
  TextNode(scene, &ach, Named(kListTitle, "AchievementsTitle", names), "Achievements", 40, kWhite, rt::Text::Face::Bold);
  Button(scene, &ach, Named(kListClose, "Achievements_Close", names), kGrey, Icon::Close, "", 0,
         [s] { s->Achievements_Close(); });
  TextNode(scene, &ach, Named(kEmpty, "AchievementsEmptyText", names), "No achievements yet", 32, kMuted);

  for (rt::GameObject* p : {m.SignInPanel, m.PickerPanel, m.LeaderboardPanel, m.AchievementsPanel}) p->SetActive(false);
  root.SetActive(false);
}

}  // namespace content
