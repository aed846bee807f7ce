// The cloud save and load of the options menu through the real scene, on the scripted game
// services (every answer and failure chosen by the test) and once on the desktop's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "content/ServicesScreens.hpp"
#include "menus/UI_Control.hpp"
#include "platform/camera.hpp"
#include "platform/game_services_local.hpp"
#include "platform/preferences.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "support/game_fixture.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"
#include "text/Localizing.hpp"
#include "text/Option_Menu.hpp"

namespace {

using rt::SavedGameRequestStatus;
using rt::SelectUIStatus;

class CloudTest : public GameFixture {
 protected:
  // Boots with the scripted services as `config` says and opens the options menu.
  void BootWith(const rt::ScriptedServicesConfig& config) {
    Build();
    scene->InstallGameServices(std::make_unique<rt::ScriptedGameServices>(config));
    Boot();
  }
  void Boot() {
    Frames(1);
    game.uiControl->SplashStartPanel_OnClick();
    Frames(1);
    // A player past stage 1 finds the main-menu bar collapsed.
    if (!Pressable("Option_Menu_Open")) Press("MainMenuAppearBtn_Onclick");
    Press("Option_Menu_Open");
  }
  // The next case of a table starts as a new player.
  void NewGame() {
    scene.reset();
    Data::ResetStaticFields();
    std::filesystem::remove_all(dir.path() + "/files");
  }
  rt::ScriptedGameServices& services() { return *scene->scriptedServices(); }
  Option_Menu& menu() { return *game.optionMenu; }
  std::string Panel() { return menu().CloudInfoImgActiveStateGet() ? menu().CloudInfoText->text : "(hidden)"; }
  std::string StoredRecord() {
    rt::Preferences prefs(prefsFile());
    return prefs.GetString("Tessaline");
  }
  // A profile unlike a new player's, saved locally.
  void SetProfile(std::int64_t coins, int stage) {
    Data::fishCoin = coins;
    Data::fishLevel = stage;
    Data::SpeedDown_Count = 4;
    Data::LineBlank_Count = 6;
    Data::ChampionCar_Count = 9;
    game.data->DataSave();
  }
  static std::string Record(std::int64_t coins, int stage, int slow, int bays, int champion) {
    Data::JsonDataClass r;
    r.fishCoin = coins;
    r.fishLevel = stage;
    r.SpeedDown_Count = slow;
    r.LineBlank_Count = bays;
    r.ChampionCar_Count = champion;
    return r.ToJson();
  }
};

rt::ScriptedServicesConfig SignedIn() {
  rt::ScriptedServicesConfig c;
  c.signedIn = true;
  return c;
}

TEST_F(CloudTest, SavingIntoANewSlotNamesItByTheLocalTime) {
  rt::ScriptedServicesConfig c = SignedIn();
  c.localTime = {2024, 1, 31, 23, 59, 59};
  BootWith(c);
  SetProfile(777, 12);
  Press("SaveToCloud");
  Frames(3);
  EXPECT_EQ(Panel(), "Completed");
  EXPECT_TRUE(Pressable("CloudInfoCloseBtn_OnClick"));
  ASSERT_EQ(services().pickers().size(), 1u);
  const auto& p = services().pickers()[0];
  EXPECT_EQ(p.title, "Lunamere - SAVE");
  EXPECT_EQ(p.maxDisplayed, 10u);
  EXPECT_TRUE(p.allowCreate);
  EXPECT_TRUE(p.allowDelete);
  ASSERT_EQ(services().commits().size(), 1u);
  const auto& commit = services().commits()[0];
  EXPECT_EQ(commit.name, "240131_235959");
  EXPECT_EQ(commit.data, StoredRecord());
  EXPECT_EQ(commit.data, Record(777, 12, 4, 6, 9));
  EXPECT_DOUBLE_EQ(commit.update.playedTimeSeconds, 86399.0);
  EXPECT_EQ(commit.update.description, "Saved game at 1/31/2024 11:59:59 PM");
  Press("CloudInfoCloseBtn_OnClick");
  EXPECT_EQ(Panel(), "(hidden)");
}

TEST_F(CloudTest, SavedGameNamesAndPlayedTimes) {
  const struct {
    rt::LocalDateTime t;
    const char* name;
    double played;
    const char* description;
  } cases[] = {{{2024, 1, 31, 23, 59, 59}, "240131_235959", 86399.0, "Saved game at 1/31/2024 11:59:59 PM"},
               {{2025, 3, 4, 0, 0, 7}, "250304_000007", 7.0, "Saved game at 3/4/2025 12:00:07 AM"},
               {{2009, 12, 1, 12, 30, 0}, "091201_123000", 45000.0, "Saved game at 12/1/2009 12:30:00 PM"},
               {{2100, 7, 9, 8, 5, 3}, "000709_080503", 29103.0, "Saved game at 7/9/2100 8:05:03 AM"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Option_Menu::SavedGameName(c.t), c.name);
    EXPECT_DOUBLE_EQ(Option_Menu::TimeOfDaySeconds(c.t), c.played) << c.name;
    EXPECT_EQ(Option_Menu::SavedGameDescription(c.t), c.description);
  }
}

TEST_F(CloudTest, SavingIntoAChosenSlotKeepsItsName) {
  rt::ScriptedServicesConfig c = SignedIn();
  c.pickName = "my slot";
  BootWith(c);
  services().AddSavedGame("my slot", 10.0, Record(1, 1, 1, 1, 1));
  Press("SaveToCloud");
  Frames(3);
  EXPECT_EQ(Panel(), "Completed");
  ASSERT_EQ(services().savedGames().size(), 1u);
  EXPECT_EQ(services().savedGames()[0].meta.name, "my slot");
  EXPECT_EQ(services().savedGames()[0].data, StoredRecord());
}

// Every failure of the flow ends in "Error" with the profile as it was; on the save side the
// local save has been written before the commit all the same.
TEST_F(CloudTest, EveryFailureStatusGivesError) {
  struct Case {
    bool save;
    SelectUIStatus select = SelectUIStatus::SavedGameSelected;
    SavedGameRequestStatus open = SavedGameRequestStatus::Success;
    SavedGameRequestStatus commit = SavedGameRequestStatus::Success;
    SavedGameRequestStatus read = SavedGameRequestStatus::Success;
  };
  std::vector<Case> cases;
  for (bool save : {true, false}) {
    for (SelectUIStatus s : {SelectUIStatus::UserClosedUI, SelectUIStatus::InternalError, SelectUIStatus::TimeoutError,
                             SelectUIStatus::AuthenticationError, SelectUIStatus::BadInputError})
      cases.push_back({save, s});
    for (SavedGameRequestStatus r : {SavedGameRequestStatus::TimeoutError, SavedGameRequestStatus::InternalError,
                                     SavedGameRequestStatus::AuthenticationError, SavedGameRequestStatus::BadInputError}) {
      Case open{save};
      open.open = r;
      cases.push_back(open);
      Case last{save};
      (save ? last.commit : last.read) = r;
      cases.push_back(last);
    }
  }
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n++));
    NewGame();
    rt::ScriptedServicesConfig config = SignedIn();
    config.pickName = "slot";
    config.selectStatus = c.select;
    config.openStatus = c.open;
    config.commitStatus = c.commit;
    config.readStatus = c.read;
    BootWith(config);
    services().AddSavedGame("slot", 50.0, Record(99999, 80, 20, 20, 50));
    SetProfile(321, 7);
    const std::string before = StoredRecord();
    Press(c.save ? "SaveToCloud" : "LoadFromCloud");
    Frames(4);
    EXPECT_EQ(Panel(), "Error");
    EXPECT_TRUE(Pressable("CloudInfoCloseBtn_OnClick"));
    EXPECT_EQ(Data::fishCoin, 321);
    EXPECT_EQ(Data::fishLevel, 7);
    EXPECT_EQ(StoredRecord(), before);
    // The cloud's copy is untouched.
    ASSERT_EQ(services().savedGames().size(), 1u);
    EXPECT_EQ(services().savedGames()[0].data, Record(99999, 80, 20, 20, 50));
  }
}

TEST_F(CloudTest, LoadingRestoresTheProfileAndWritesTheLocalSave) {
  rt::ScriptedServicesConfig c = SignedIn();
  c.pickName = "240101_101010";
  BootWith(c);
  services().AddSavedGame("240101_101010", 36610.0, Record(123456, 40, 11, 12, 33));
  Press("LoadFromCloud");
  Frames(4);
  EXPECT_EQ(Panel(), "Completed");
  ASSERT_EQ(services().pickers().size(), 1u);
  EXPECT_EQ(services().pickers()[0].title, "Lunamere - LOAD");
  EXPECT_EQ(services().pickers()[0].maxDisplayed, 10u);
  EXPECT_FALSE(services().pickers()[0].allowCreate);
  EXPECT_TRUE(services().pickers()[0].allowDelete);
  EXPECT_EQ(Data::fishCoin, 123456);
  EXPECT_EQ(Data::fishLevel, 40);
  EXPECT_EQ(Data::SpeedDown_Count, 11);
  EXPECT_EQ(Data::LineBlank_Count, 12);
  EXPECT_EQ(Data::ChampionCar_Count, 33);
  EXPECT_EQ(StoredRecord(), Record(123456, 40, 11, 12, 33));
  // The profile was shown: a player past stage 1 gets the bar collapsed, and the purse
  // shows the loaded coins.
  EXPECT_FALSE(game.uiControl->MainMenuBtns->activeSelf());
  ASSERT_GE(game.fishObject->FishCoinTextUIList.size(), 2u);
  EXPECT_EQ(game.fishObject->FishCoinTextUIList[0]->text, "456");
  EXPECT_EQ(game.fishObject->FishCoinTextUIList[1]->text, "123");
}

TEST_F(CloudTest, ASavedGameThatHoldsNoRecordGivesError) {
  for (const char* bytes : {"", "not a record", "[1,2,3]", "{\"fishLevel\":500}"}) {
    SCOPED_TRACE(bytes);
    NewGame();
    rt::ScriptedServicesConfig c = SignedIn();
    c.pickName = "slot";
    BootWith(c);
    services().AddSavedGame("slot", 1.0, bytes);
    SetProfile(555, 3);
    Press("LoadFromCloud");
    Frames(4);
    EXPECT_EQ(Panel(), "Error");
    EXPECT_EQ(Data::fishCoin, 555);
    EXPECT_EQ(Data::fishLevel, 3);
    EXPECT_EQ(StoredRecord(), Record(555, 3, 4, 6, 9));
  }
}

// Two versions of one name, as two devices leave them: the longer played one is kept. A save
// made later in the day carries the larger played time, one just after midnight nearly none.
TEST_F(CloudTest, TheLongestPlayedVersionWins) {
  rt::ScriptedServicesConfig c = SignedIn();
  c.pickName = "slot";
  BootWith(c);
  services().AddSavedGame("slot", 30.0, Record(1000, 5, 0, 0, 0));       // just after midnight
  services().AddSavedGame("slot", 80000.0, Record(2000, 50, 0, 0, 0));   // late in the day
  services().AddSavedGame("slot", 40000.0, Record(3000, 30, 0, 0, 0));
  Press("LoadFromCloud");
  Frames(4);
  EXPECT_EQ(Panel(), "Completed");
  EXPECT_EQ(Data::fishCoin, 2000);
  EXPECT_EQ(Data::fishLevel, 50);
  ASSERT_EQ(services().savedGames().size(), 1u);
  EXPECT_DOUBLE_EQ(services().savedGames()[0].meta.totalTimePlayedSeconds, 80000.0);
}

TEST_F(CloudTest, TheProgressNoticeCannotBeDismissed) {
  Localizing::saveIngText = "";
  rt::ScriptedServicesConfig c = SignedIn();
  c.delayFrames = 20;
  BootWith(c);
  for (bool save : {true, false}) {
    Press(save ? "SaveToCloud" : "LoadFromCloud");
    EXPECT_TRUE(menu().CloudInfoImgActiveStateGet());
    EXPECT_EQ(menu().CloudInfoText->text, save ? Localizing::saveIngText : Localizing::loadIngText);
    EXPECT_FALSE(Pressable("CloudInfoCloseBtn_OnClick"));
    // Nothing of the menu under the notice can be pressed: no second request starts.
    for (const char* b : {"SaveToCloud", "LoadFromCloud", "ExitBtn_OnClick", "Option_Menu_Close", "MusicBtn_OnClick"})
      EXPECT_FALSE(Pressable(b)) << b;
    for (int i = 0; i < 5; ++i) {
      game.uiControl->EscapeKeyDown();
      Frames(1);
      EXPECT_TRUE(menu().ActiveStateGet());
    }
    Frames(100);
    EXPECT_EQ(Panel(), save ? "Completed" : "Error");  // nothing to load in a new slot
    Press("CloudInfoCloseBtn_OnClick");
  }
  game.uiControl->EscapeKeyDown();
  EXPECT_FALSE(menu().ActiveStateGet());
}

TEST_F(CloudTest, SigningInFirstAndARefusedSignIn) {
  rt::ScriptedServicesConfig c;  // signed out, and signing in fails
  BootWith(c);
  Press("SaveToCloud");
  Frames(3);
  EXPECT_EQ(Panel(), "(hidden)");
  EXPECT_TRUE(services().pickers().empty());
  Press("LoadFromCloud");
  Frames(3);
  EXPECT_EQ(Panel(), "(hidden)");
  EXPECT_TRUE(services().pickers().empty());
  services().config().signInSucceeds = true;
  Press("SaveToCloud");
  Frames(4);
  EXPECT_EQ(Panel(), "Completed");
  EXPECT_EQ(services().pickers().size(), 1u);
}

// The desktop's services: sign in through the prompt, save into a new slot, lose the profile,
// and bring it back from the picker in a new game.
TEST_F(CloudTest, DesktopServicesKeepASavedGameAcrossALostProfile) {
  const std::string store = dir.path() + "/services/game-services.sqlite3";
  std::filesystem::create_directories(dir.path() + "/services");
  Build();
  scene->InstallGameServices(std::make_unique<rt::LocalGameServices>(store, game.servicesScreen));
  Boot();
  EXPECT_FALSE(scene->gameServices().authenticated());  // the boot asks nobody
  SetProfile(4242, 21);
  Press("SaveToCloud");
  Frames(1);
  Press("SignIn_OnClick(true)");
  Frames(1);
  EXPECT_EQ(game.servicesScreen->PickerTitle->text, "Lunamere - SAVE");
  EXPECT_FALSE(Pressable("SavedGame_Select(0)"));
  Press("SavedGame_New");
  Frames(4);
  EXPECT_EQ(Panel(), "Completed");

  // The profile is gone: a new player in a new data folder, the same services store.
  scene.reset();
  Data::ResetStaticFields();
  std::filesystem::remove_all(dir.path() + "/files");
  Build();
  scene->InstallGameServices(std::make_unique<rt::LocalGameServices>(store, game.servicesScreen));
  Boot();
  EXPECT_EQ(Data::fishCoin, 100);
  EXPECT_TRUE(scene->gameServices().authenticated());  // accepted once, kept
  Press("LoadFromCloud");
  Frames(1);
  EXPECT_EQ(game.servicesScreen->PickerTitle->text, "Lunamere - LOAD");
  EXPECT_FALSE(Pressable("SavedGame_New"));
  ASSERT_TRUE(Pressable("SavedGame_Select(0)"));
  EXPECT_EQ(game.servicesScreen->PickerRowTexts[0]->text.substr(0, 7).find('_'), 6u);
  Press("SavedGame_Select(0)");
  Frames(4);
  EXPECT_EQ(Panel(), "Completed");
  EXPECT_EQ(Data::fishCoin, 4242);
  EXPECT_EQ(Data::fishLevel, 21);
  EXPECT_EQ(StoredRecord(), Record(4242, 21, 4, 6, 9));
}

// The desktop picker lists at most ten saved games, newest first, and deletes on request.
TEST_F(CloudTest, DesktopPickerListsTenAndDeletes) {
  const std::string store = dir.path() + "/game-services.sqlite3";
  {
    rt::LocalGameServices seed(store, nullptr);
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(seed.AddVersion("slot" + std::to_string(i), i, {}));
  }
  Build();
  auto local = std::make_unique<rt::LocalGameServices>(store, game.servicesScreen);
  rt::LocalGameServices* services = local.get();
  scene->InstallGameServices(std::move(local));
  Boot();
  Press("LoadFromCloud");
  Frames(1);
  Press("SignIn_OnClick(true)");
  Frames(1);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Pressable("SavedGame_Select(" + std::to_string(i) + ")")) << i;
  EXPECT_EQ(game.servicesScreen->PickerRowTexts[0]->text, "slot11");
  Press("SavedGame_Delete(0)");
  EXPECT_EQ(game.servicesScreen->PickerRowTexts[0]->text, "slot10");
  EXPECT_TRUE(services->Versions("slot11").empty());
  EXPECT_EQ(services->SavedGames(100).size(), 11u);
  Press("Picker_Close");
  Frames(2);
  EXPECT_EQ(Panel(), "Error");

  // The back key closes the picker as its close button does; the options menu stays.
  Press("CloudInfoCloseBtn_OnClick");
  Press("SaveToCloud");
  ASSERT_TRUE(Pressable("SavedGame_New"));
  game.uiControl->EscapeKeyDown();
  Frames(2);
  EXPECT_FALSE(game.servicesScreen->showing());
  EXPECT_EQ(Panel(), "Error");
  EXPECT_TRUE(menu().ActiveStateGet());
  EXPECT_EQ(services->SavedGames(100).size(), 11u);
}

// The back key over the sign-in prompt declines it: nothing is shown, the menu stays.
TEST_F(CloudTest, TheBackKeyDeclinesTheSignInPrompt) {
  Build();
  scene->InstallGameServices(
      std::make_unique<rt::LocalGameServices>(dir.path() + "/game-services.sqlite3", game.servicesScreen));
  Boot();
  Press("LoadFromCloud");
  ASSERT_TRUE(Pressable("SignIn_OnClick(false)"));
  game.uiControl->EscapeKeyDown();
  Frames(2);
  EXPECT_FALSE(game.servicesScreen->showing());
  EXPECT_FALSE(scene->gameServices().authenticated());
  EXPECT_EQ(Panel(), "(hidden)");
  EXPECT_TRUE(menu().ActiveStateGet());
}

TEST(CloudOptions, ChoosingTheServicesAndTheirFolder) {
  std::string error;
  const struct {
    std::vector<std::string> args;
    std::optional<bool> local;
    std::string dir;
  } good[] = {{{}, std::nullopt, ""},
              {{"--services", "local"}, true, ""},
              {{"--services", "scripted"}, false, ""},
              {{"--services-dir", "backup"}, std::nullopt, "backup"}};
  for (const auto& c : good) {
    const auto o = ParseOptions(c.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->localServices, c.local);
    EXPECT_EQ(o->servicesDir, c.dir);
  }
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--services"}, {"--services", "cloud"}, {"--services-dir"}, {"--services-dir", ""}})
    EXPECT_FALSE(ParseOptions(bad, error)) << bad[0];
}

// A headless run keeps its services in the folder it is given, and a saved game made there is
// found by a later game with another data folder.
TEST(CloudOptions, AHeadlessRunWithAServicesFolderKeepsItsStoreThere) {
  TempDir data, services;
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", data.path(), "--services-dir",
                      services.path() + "/sync", "--frames", "3"}),
            0);
  const std::string store = services.path() + "/sync/game-services.sqlite3";
  EXPECT_TRUE(std::filesystem::exists(store));
  EXPECT_FALSE(std::filesystem::exists(data.path() + "/game-services.sqlite3"));
  rt::LocalGameServices opened(store, nullptr);
  EXPECT_EQ(opened.storeError(), "");
}

}  // namespace
