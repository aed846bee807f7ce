// Input journals: a player's presses written down frame by frame and replayed through the one
// input path, the interface dump and the summary they are checked with.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "app/interface_query.hpp"
#include "app/program.hpp"
#include "boot/Data.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "platform/json.hpp"
#include "platform/preferences.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

std::string WriteJournal(const TempDir& dir, const std::string& text) {
  const std::string file = dir.path() + "/journal.txt";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lunamere program headless on `dir` with a journal; its exit code, output and errors.
struct Played {
  int rc = -1;
  std::string out, err;
};
Played PlayJournal(const TempDir& dir, const std::string& text, std::vector<std::string> more = {}) {
  std::vector<std::string> argv = {LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--seed", "5",
                                   "--input",    WriteJournal(dir, text)};
  argv.insert(argv.end(), more.begin(), more.end());
  Played p;
  p.rc = RunToEnd(argv, &p.out, &p.err);
  return p;
}

TEST(Journal, AMalformedLineOrAnUnknownButtonStopsTheGameBeforeItStarts) {
  struct Case {
    const char* text;
    int line;            // the line the message names
    const char* saying;  // part of the message
  };
  const Case cases[] = {
      {"# fine\n2 jump\n", 2, "unknown event \"jump\""},
      {"tap 1 2\n", 1, "frame number"},
      {"0 back\n", 1, "frame number"},
      {"-3 back\n", 1, "frame number"},
      {"\n\n5\n", 3, "no event"},
      {"4 tap 100\n", 1, "canvas point"},
      {"4 tap 100 x\n", 1, "canvas point"},
      {"4 tap 100 2000\n", 1, "off the canvas"},
      {"4 click\n", 1, "one object name"},
      {"4 click a b\n", 1, "one object name"},
      {"4 drag Game_Start_Menu\n", 1, "distance"},
      {"4 drag Game_Start_Menu far\n", 1, "distance"},
      {"4 type\n", 1, "text to type"},
      {"4 back now\n", 1, "nothing after"},
      {"4 back # and\n5 # nothing\n", 2, "no event"},
      // Well-formed, but naming what the scene does not have: checked on the built scene.
      {"2 click SplashStartPanel_OnClick\r\n3 click No_Such_Btn_OnClick\r\n", 2, "no button named \"No_Such_Btn_OnClick\""},
      {"3 click Game_Start_Menu\n", 1, "no button named"},  // an object, but not a button
      {"3 drag Nowhere_View 50\n", 1, "no widget named"},
      {"3 click Bad\x1b[2JName\n", 1, "no button named \"Bad?[2JName\""},  // no raw bytes to the terminal
      {"3 j\xffmp\n", 1, "unknown event \"j?mp\""},
      {"2 click CarSelect_OnClick(40)\n3 click CarSelect_OnClick(90)\n", 2, "no button named \"CarSelect_OnClick(90)\""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const Played p = PlayJournal(dir, c.text);
    EXPECT_EQ(p.rc, 2) << c.text;
    EXPECT_EQ(p.out, "") << c.text;
    const std::string where = "journal.txt:" + std::to_string(c.line) + ": ";
    EXPECT_NE(p.err.find(where), std::string::npos) << c.text << p.err;
    EXPECT_NE(p.err.find(c.saying), std::string::npos) << c.text << p.err;
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    // A malformed journal is refused before frame 1: the boot never ran, so nothing was made
    // in the data folder. A name is looked for again once the start-up has built the screens'
    // lists, and refused then, before any later event.
    if (std::string(c.saying).find("named") == std::string::npos)
      EXPECT_FALSE(fs::exists(dir.path() + "/files/prefs.sqlite3")) << c.text;
  }
  TempDir dir;
  std::string err;
  EXPECT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--input", dir.path() + "/none.txt"}, nullptr, &err), 2);
  EXPECT_NE(err.find("cannot read the input journal"), std::string::npos) << err;
}

// The game in this process, headless, playing a journal: frame-exact checks of the scene.
class JournalGame : public ::testing::Test {
 protected:
  // A new game on a new data folder, playing `journal`.
  void Start(const std::string& journal) {
    program.reset();
    dir = std::make_unique<TempDir>();
    Options o;
    o.headless = true;
    o.dataDir = dir->path();
    o.seed = 11;
    o.input = WriteJournal(*dir, journal);
    program = std::make_unique<Program>(o);
    ASSERT_EQ(program->startError(), "");
  }
  // Plays up to and including frame `frame`.
  void PlayTo(long long frame) {
    while (program->frames() < frame) program->Frame(rt::Time::kFixedDeltaTime);
  }
  bool Shown(const char* name) {
    rt::Vec2 at;
    return FindShownWidget(program->scene(), name, true, at);
  }
  rt::Vec2 CentreOf(const char* name) {
    rt::Vec2 at{-1.0f};
    EXPECT_TRUE(FindShownWidget(program->scene(), name, true, at)) << name;
    return at;
  }
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<Program> program;
};

// A click enters at the start of its frame: the button has acted once that frame is over,
// and not before.
TEST_F(JournalGame, AClickReachesItsButtonInItsFrame) {
  Start("3 click SplashStartPanel_OnClick\n4 click Up_1_Btn_Click  # one up\n5 click Up_1_Btn_Click\n");
  PlayTo(2);
  EXPECT_TRUE(Shown("SplashStartPanel_OnClick"));
  EXPECT_FALSE(Data::GameOn);
  PlayTo(3);
  EXPECT_FALSE(Shown("SplashStartPanel_OnClick"));
  EXPECT_TRUE(Data::GameOn);
  EXPECT_TRUE(program->game().startMenu->gameObject().activeInHierarchy());
  EXPECT_EQ(program->game().startMenu->nowSettedLevelNum, 0);
  PlayTo(4);
  EXPECT_EQ(program->game().startMenu->nowSettedLevelNum, 1);
  PlayTo(5);
  EXPECT_EQ(program->game().startMenu->nowSettedLevelNum, 2);
}

// A tap is a finger at a canvas point: on a widget it presses that widget and the car does not
// turn; on the road it turns the car.
TEST_F(JournalGame, ATapPressesTheWidgetUnderItElseReachesTheRoad) {
  Start("");
  PlayTo(1);
  // The points come from the built interface, as a journal writer reads them off a dump.
  const rt::Vec2 splash = CentreOf("SplashStartPanel_OnClick");
  Start("2 tap " + std::to_string(splash.x) + " " + std::to_string(splash.y) + "\n");
  PlayTo(2);
  ASSERT_TRUE(Data::GameOn);
  const rt::Vec2 up = CentreOf("Up_1_Btn_Click");
  const rt::Vec2 go = CentreOf("Game_Go_Btn_OnClick(false)");
  Start("2 tap " + std::to_string(splash.x) + " " + std::to_string(splash.y) + "\n" +  //
        "3 tap " + std::to_string(up.x) + " " + std::to_string(up.y) + "\n" +          //
        "4 tap " + std::to_string(go.x) + " " + std::to_string(go.y) + "\n" +          //
        "5 click GameStartPanel_SetActive(false)\n"                                    //
        "8 tap 360 420\n");
  PlayTo(3);
  EXPECT_EQ(program->game().startMenu->nowSettedLevelNum, 1);
  EXPECT_FALSE(program->game().mainCamera->GameCarTurn_Bool);
  PlayTo(4);
  EXPECT_EQ(MainCamera::game_Level, 1);  // go laid out the previewed stage
  PlayTo(7);
  EXPECT_FALSE(program->game().mainCamera->GameCarTurn_Bool);
  PlayTo(8);
  EXPECT_TRUE(program->game().mainCamera->GameCarTurn_Bool);
}

TEST_F(JournalGame, ADragMovesTheCarListAndTypedTextArrivesWholeInItsFrame) {
  Start("2 click SplashStartPanel_OnClick\n10 drag ScrollView -400\n50 type hello, 2 spaces  and ünïcode\n");
  PlayTo(9);
  const rt::GameObject* content = program->scene().Find("Game_Start_Menu/ScrollView/MyFishContentPanel");
  ASSERT_NE(content, nullptr);
  const float before = content->GetComponent<rt::RectTransform>()->Rect().lo.x;
  PlayTo(10 + kDragFrames + 20);
  const float after = content->GetComponent<rt::RectTransform>()->Rect().lo.x;
  EXPECT_LT(after, before - 100.0f) << "the list followed the finger to the left";
  EXPECT_EQ(program->game().startMenu->nowSettedLevelNum, 0) << "a drag clicks nothing";
  PlayTo(49);
  EXPECT_EQ(program->scene().input().typedText(), "");
  PlayTo(50);
  EXPECT_EQ(program->scene().input().typedText(), "hello, 2 spaces  and ünïcode");
  PlayTo(51);
  EXPECT_EQ(program->scene().input().typedText(), "");
}

// A click on a button that is not shown at its frame is reported and skipped; the journal goes
// on. The back key, once nothing is left to close or collapse, asks whether to leave. The summary names the open menus,
// the stage laid out last and the save as stored; the dump lists what is on screen.
TEST(JournalProgram, AHiddenButtonIsSkippedAndTheSummaryAndDumpShowTheEnd) {
  TempDir dir;
  const std::string dump = dir.path() + "/ui.json";
  const Played p = PlayJournal(dir,
                               "2 click SplashStartPanel_OnClick\n"
                               "3 click Continue_Coin_Btn_OnClick\n"  // no run has ended: not shown
                               "3 click CarSelect_OnClick(60)\n"      // scrolled out of the list's view
                               "4 click SpeedDown_Add_OnClick\n"      // 28 coins at stage 0
                               "5 click Up_1_Btn_Click\n"
                               "6 back\n"   // collapses the main-menu bar
                               "7 back\n",  // nothing left to close: asks whether to leave
                               {"--dump-ui", dump});
  ASSERT_EQ(p.rc, 0) << p.err;
  EXPECT_NE(p.err.find("journal.txt:2: frame 3: button \"Continue_Coin_Btn_OnClick\" is not shown; skipped"),
            std::string::npos)
      << p.err;
  EXPECT_NE(p.err.find("journal.txt:3: frame 3: button \"CarSelect_OnClick(60)\" is not shown; skipped"),
            std::string::npos)
      << p.err;
  EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 2) << p.err;

  const rt::Json s = rt::Json::parse(p.out);
  EXPECT_EQ(s["frames"], 7);  // the journal's last event ends a headless session
  EXPECT_EQ(s["game_Level"], 89);  // the run laid out at the boot, behind the menus
  EXPECT_EQ(s["menus"], rt::Json::parse(R"(["Game_Start_Menu","Finish_Menu"])"));
  // Bought, not saved at the purchase: the quit's save wrote it.
  EXPECT_EQ(s["fishCoin"], 72);
  EXPECT_EQ(s["SpeedDown_Count"], 4);
  const std::string record = rt::Preferences(dir.path() + "/files/prefs.sqlite3").GetString("Tessaline");
  EXPECT_EQ(s["stored"], rt::Json::parse(record));
  EXPECT_EQ(s["stored"]["fishCoin"], 72);
  EXPECT_EQ(s["stored"]["SpeedDown_Count"], 4);

  const rt::Json ui = rt::Json::parse(ReadText(dump));
  ASSERT_TRUE(ui.is_array());
  std::map<std::string, rt::Json> byPath;
  for (const rt::Json& w : ui) {
    ASSERT_TRUE(w["rect"].is_array() && w["rect"].size() == 4) << w;
    EXPECT_LE(w["rect"][0].get<double>(), w["rect"][2].get<double>()) << w;
    EXPECT_LE(w["rect"][1].get<double>(), w["rect"][3].get<double>()) << w;
    byPath[w["path"]] = w;
  }
  const rt::Json& level = byPath["Game_Start_Menu/TopView/LevelImg/LevelBadge/LevelText"];
  EXPECT_EQ(level["text"], "1");
  EXPECT_TRUE(byPath.count("Finish_Menu") || std::any_of(ui.begin(), ui.end(), [](const rt::Json& w) {
                return w["path"].get<std::string>().rfind("Finish_Menu/", 0) == 0;
              }));
  // Hidden screens are not in it.
  for (const rt::Json& w : ui) {
    const std::string path = w["path"];
    EXPECT_EQ(path.find("SplashStartPanel"), std::string::npos) << path;
    EXPECT_EQ(path.find("Game_Continue_Menu"), std::string::npos) << path;
    EXPECT_EQ(path.find("Continue_View"), std::string::npos) << path;
  }
  // Pictures and fills: the run's progress bar, behind the menus, is a filled picture.
  const rt::Json& bar = byPath["Canvas/GameCarCountProgress"];
  EXPECT_EQ(bar["picture"], "bar");
  EXPECT_TRUE(bar["fill"].is_number() && bar["fill"] >= 0.0 && bar["fill"] <= 1.0) << bar;
  EXPECT_EQ(byPath["Game_Start_Menu/Go_View/Up_1_Btn_Click"]["button"], true);
}

// The gallery's journals (scripts/gallery.d) stay playable: every line well-formed, every
// button they name still in the game.
TEST(JournalProgram, TheGallerysJournalsNameButtonsTheGameHas) {
  const fs::path journals = fs::path(LUNAMERE_GOLDEN).parent_path().parent_path().parent_path() / "scripts" / "gallery.d";
  int played = 0;
  for (const auto& entry : fs::directory_iterator(journals)) {
    if (entry.path().extension() != ".journal") continue;
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "2", "--input", entry.path().string()},
                       &out, &err),
              0)
        << entry.path() << err;
    ++played;
  }
  EXPECT_GT(played, 0) << "no journals in " << journals;
}

// A screenshot of a frame the game never reaches is an error, not a silent success.
TEST(JournalProgram, AScreenshotAfterTheGameEndedIsAnError) {
  TempDir dir;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The window's GL driver leaks a little and unloads itself before a leak report could name
  // it: sanitizer builds check the windowed game for memory errors only.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const std::string shot = dir.path() + "/shot.png";
  std::string out, err;
  const int rc = RunToEnd({LUNAMERE_BIN, "--data-dir", dir.path(), "--seed", "2", "--frames", "100", "--screenshot",
                           shot, "--input", WriteJournal(dir, "2 click SplashStartPanel_OnClick\n3 back\n4 back\n6 click FinishYesBtn_OnClick\n")},
                          &out, &err);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("before frame 100"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(shot));
  // Headless nothing is drawn: a screenshot asked for there is refused, not silently missing.
  EXPECT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "5", "--screenshot", shot}, &out, &err), 2);
  EXPECT_NE(err.find("--screenshot draws in the window"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
