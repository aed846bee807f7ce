// The reward offers through the real scene: the review request after a stage rise pays,
// saves and opens the store page once; the coin bonus shows coins or rubies and pays only
// for a finished video of the fallback network.
#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "content/Pictures.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/Reward_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/ads.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/link_opener.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"
#include "social/Boast_Menu.hpp"
#include "support/game_fixture.hpp"

namespace {

class RewardTest : public GameFixture {
 protected:
  void Boot(rt::ScriptedAdsConfig ads = {}) {
    scene.reset();
    scene = std::make_unique<rt::Scene>(rt::SceneConfig{dir.path(), 3, saveLog()});
    game = BuildGameScene(*scene);
    scene->ads().UseScripted(ads);
    Frames(1);
    game.uiControl->SplashStartPanel->SetActive(false);
    game.uiControl->MainMenuDisppearBtn_Onclick();
  }
  std::string saveLog() const { return dir.path() + "/save.log"; }
  int Saves() const {
    std::ifstream in(saveLog());
    int n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
  }
  Reward_Menu& reward() { return *game.rewardMenu; }
  // The start menu opened after winning `stage` with the profile at that stage.
  void WinStage(int stage) {
    Data::fishLevel = stage;
    MainCamera::game_Level = stage;
    MainCamera::GameCarSuccess_Bool = true;
    game.startMenu->Game_Start_Menu_SetActive(false);
    Frames(1);
  }
  // Reward cues heard so far.
  int RewardCues() {
    int n = 0;
    for (const rt::AudioEvent& e : scene->nullAudio()->log)
      n += e.kind == rt::AudioEvent::Kind::OneShot && e.clip == game.sound->FishCreate_True_Clip->name;
    return n;
  }
  rt::RecordingLinkOpener& links() { return dynamic_cast<rt::RecordingLinkOpener&>(scene->device().linkOpener()); }
};

TEST_F(RewardTest, TheReviewAtStageThirteenPaysSavesOpensTheStoreOnceAndIsNeverOfferedAgain) {
  Boot();
  Data::GooglePlayMarketURL = "market://details?id=com.example.lunamere";
  Data::fishCoin = 1000;
  const int cues = RewardCues();
  WinStage(12);
  ASSERT_EQ(Data::fishLevel, 13);
  EXPECT_GT(RewardCues(), cues);  // the request opens with the reward cue
  EXPECT_TRUE(reward().ActiveStateGet());
  EXPECT_TRUE(reward().Review_Panel->activeSelf());
  EXPECT_FALSE(reward().Coin_Panel->activeSelf());
  EXPECT_TRUE(game.boastMenu->ActiveStateGet());  // under the request: the new car

  const std::int64_t reward13 = 30LL * game.fishObject->FishEachCoinValue_List[13];
  const int saves = Saves();
  Press("ReviewRewardYesBtn_OnClick");
  EXPECT_EQ(Data::ReviewCheck, 1);
  EXPECT_EQ(Data::fishCoin, 1000 + reward13);
  EXPECT_GT(Saves(), saves);
  EXPECT_FALSE(reward().ActiveStateGet());
  ASSERT_EQ(links().opened().size(), 1u);
  EXPECT_EQ(links().opened()[0], "market://details?id=com.example.lunamere");
  // The jewel picture of a non-run pay-out, which puts itself away after 2.9 s.
  EXPECT_TRUE(game.coinPanel->ActiveStateGet());
  EXPECT_TRUE(game.coinPanel->GetJewelryImage->activeSelf());
  Frames(150);
  EXPECT_FALSE(game.coinPanel->ActiveStateGet());

  // The next asking stages pass without the request; only the new car shows.
  for (int stage : {18, 25}) {
    game.boastMenu->ColseBtn_OnClick();
    WinStage(stage);
    EXPECT_FALSE(reward().ActiveStateGet()) << stage;
    EXPECT_TRUE(game.boastMenu->ActiveStateGet()) << stage;
  }
  EXPECT_EQ(links().opened().size(), 1u);

  // What was saved comes back in the next session.
  const std::int64_t coins = Data::fishCoin;
  Boot();
  EXPECT_EQ(Data::ReviewCheck, 1);
  EXPECT_EQ(Data::fishCoin, coins);
}

TEST_F(RewardTest, TheRequestIsOfferedOnlyAtItsStagesAndClosesWithItsButtonOrTheBackKey) {
  Boot();
  const struct {
    int won;
    bool asked;
  } cases[] = {{11, false}, {12, true}, {17, false}, {18, true}, {25, true}, {26, false}, {40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.won);
    const int cues = RewardCues();
    WinStage(c.won);
    EXPECT_EQ(reward().ActiveStateGet(), c.asked);
    EXPECT_EQ(RewardCues() - cues, c.asked ? 1 : 0);  // the reward cue comes with the request only
    if (c.asked) {
      if (c.won == 12) {
        Press("ColseBtn_OnClick");  // the request's own "later", on top of the boast panel's
      } else {
        game.uiControl->EscapeKeyDown();
      }
      EXPECT_FALSE(reward().ActiveStateGet());
      EXPECT_EQ(Data::ReviewCheck, 0);  // declining keeps the request for a later stage
    }
    game.boastMenu->ColseBtn_OnClick();
  }
  EXPECT_TRUE(links().opened().empty());
}

TEST(RewardBonus, CoinsBelowTenThousandRubiesFromTenThousandRoundedHalfToEven) {
  const struct {
    float amount;
    bool ruby;
    int count, coins;
  } cases[] = {
      {1000.0f, false, 1000, 1000},   {9999.9f, false, 9999, 9999},  {10000.0f, true, 1, 10000},
      {14999.0f, true, 1, 10000},     {15000.0f, true, 2, 20000},    {25000.0f, true, 2, 20000},
      {35000.0f, true, 4, 40000},     {45000.0f, true, 4, 40000},    {125000.0f, true, 12, 120000},
  };
  for (const auto& c : cases) {
    const Reward_Menu::Bonus b = Reward_Menu::BonusOf(c.amount);
    EXPECT_EQ(b.ruby, c.ruby) << c.amount;
    EXPECT_EQ(b.count, c.count) << c.amount;
    EXPECT_EQ(b.coins, c.coins) << c.amount;
  }
}

TEST_F(RewardTest, TheCoinOfferShowsTheBonusAsCoinsOrRubies) {
  Boot();
  // The bonus grows with the player's car range and garage size; these give both pictures.
  for (int limit : {1, 6, 60, 600}) {
    SCOPED_TRACE(limit);
    Data::fishcountLimit = limit;
    const float amount = game.fishObject->MovieRewardCoin_Value_Get(true);
    reward().DontClickPanel->SetActive(true);
    reward().Reward_SetActive(true);
    Frames(1);
    EXPECT_TRUE(reward().ActiveStateGet());
    EXPECT_FALSE(reward().DontClickPanel->activeSelf());
    EXPECT_TRUE(reward().Coin_Panel->activeSelf());
    EXPECT_FALSE(reward().Review_Panel->activeSelf());
    const bool ruby = amount >= 10000.0f;
    const content::Picture want = ruby ? content::Picture::RewardRuby : content::Picture::RewardCoins;
    ASSERT_NE(reward().CoinRewardImg->sprite, nullptr);
    EXPECT_EQ(content::PictureOf(*reward().CoinRewardImg->sprite), want);
    const int count = ruby ? static_cast<int>(std::nearbyint(amount / 10000.0)) : static_cast<int>(amount);
    EXPECT_EQ(reward().CoinRewardText->text, "x " + std::to_string(count));
    EXPECT_EQ(reward().CoinValue, ruby ? count * 10000 : count);
    Press("ColseBtn_OnClick");
    EXPECT_FALSE(reward().ActiveStateGet());
  }
}

TEST_F(RewardTest, OnlyAFinishedFallbackVideoPaysTheBonusAndNothingIsSavedAtOnce) {
  const struct {
    const char* what;
    bool ready;
    rt::AdShowResult result;
    bool paid;
  } cases[] = {
      {"finished", true, rt::AdShowResult::Finished, true},
      {"skipped", true, rt::AdShowResult::Skipped, false},
      {"failed", true, rt::AdShowResult::Failed, false},
      {"no video ready", false, rt::AdShowResult::Finished, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt::ScriptedAdsConfig ads;
    ads.fallback = c.ready;
    ads.result = c.result;
    ads.showFrames = 10;
    Boot(ads);
    Data::fishCoin = 500;
    reward().Reward_SetActive(true);
    Frames(1);
    const int bonus = reward().CoinValue;
    ASSERT_GE(bonus, 1000);
    const int saves = Saves();
    Press("CoinRewardYesBtn_OnClick");
    EXPECT_FALSE(reward().ActiveStateGet());  // closed in every case
    EXPECT_EQ(scene->ads().scriptedFallback()->shows(), c.ready ? 1 : 0);
    if (c.ready) EXPECT_EQ(scene->ads().scriptedFallback()->lastPlacement(), "rewardedVideo");
    EXPECT_EQ(scene->ads().scriptedPrimary()->shows(), 0);  // the primary network is never tried
    Frames(400);  // the video, then the marker's flight
    EXPECT_EQ(Data::fishCoin, c.paid ? 500 + bonus : 500);
    EXPECT_EQ(Saves(), saves);
  }
}

}  // namespace
