// The fixed texts in the device language through the real scene: the device language read
// from the locale, the table the hub's start-up writes into every screen's labels with the
// language's label sizes, a second language replacing the first, the command line's choice,
// and every text of every screen drawn in its language's face without a missing glyph.
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device.hpp"
#include "platform/game_object.hpp"
#include "platform/json.hpp"
#include "platform/locale.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "render/gl_window.hpp"
#include "render/text_engine.hpp"
#include "support/game_fixture.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"
#include "text/LanguageTables.hpp"
#include "text/Localizing.hpp"

namespace {

using rt::SystemLanguage;
using text::Language;
using text::TextKey;

// ---- The device language from the locale ----

struct Env {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
};

SystemLanguage LanguageOf(const Env& e) {
  const std::string locale = rt::MessagesLocale([&](const char* name) -> const char* {
    if (std::string_view(name) == "LC_ALL") return e.lcAll;
    if (std::string_view(name) == "LC_MESSAGES") return e.lcMessages;
    if (std::string_view(name) == "LANG") return e.lang;
    return nullptr;
  });
  return rt::LanguageOfLocale(locale).value_or(SystemLanguage::English);
}

TEST(DeviceLanguage, TheFirstSetLocaleNamesTheLanguage) {
  struct Case {
    Env env;
    SystemLanguage language;
  };
  const Case cases[] = {
      {{nullptr, nullptr, nullptr}, SystemLanguage::English},
      {{"", "", ""}, SystemLanguage::English},
      {{nullptr, nullptr, "C"}, SystemLanguage::English},
      {{nullptr, nullptr, "POSIX"}, SystemLanguage::English},
      {{nullptr, nullptr, "C.UTF-8"}, SystemLanguage::English},
      {{nullptr, nullptr, "en_US.UTF-8"}, SystemLanguage::English},
      {{nullptr, nullptr, "ko_KR.UTF-8"}, SystemLanguage::Korean},
      {{nullptr, nullptr, "ja_JP.eucJP"}, SystemLanguage::Japanese},
      {{nullptr, nullptr, "zh_TW.UTF-8"}, SystemLanguage::ChineseTraditional},
      {{nullptr, nullptr, "zh_HK"}, SystemLanguage::ChineseTraditional},
      {{nullptr, nullptr, "zh_CN.GB18030"}, SystemLanguage::ChineseSimplified},
      {{nullptr, nullptr, "zh_SG"}, SystemLanguage::ChineseSimplified},
      {{nullptr, nullptr, "zh"}, SystemLanguage::ChineseSimplified},
      {{nullptr, nullptr, "fr_CA.UTF-8"}, SystemLanguage::French},
      {{nullptr, nullptr, "de_AT@euro"}, SystemLanguage::German},
      {{nullptr, nullptr, "ru_RU.KOI8-R"}, SystemLanguage::Russian},
      {{nullptr, nullptr, "es_ES.UTF-8"}, SystemLanguage::Spanish},
      {{nullptr, nullptr, "pt_BR"}, SystemLanguage::Portuguese},
      {{nullptr, nullptr, "qq_XX"}, SystemLanguage::Unknown},
      // The first one set and not empty wins, even when a later one names another language.
      {{"ko_KR.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}, SystemLanguage::Korean},
      {{"", "fr_FR.UTF-8", "de_DE.UTF-8"}, SystemLanguage::French},
      {{nullptr, "", "ru_RU.UTF-8"}, SystemLanguage::Russian},
      {{"C", nullptr, "ko_KR.UTF-8"}, SystemLanguage::English},
      {{nullptr, "POSIX", "ja_JP.UTF-8"}, SystemLanguage::English},
      // Not a locale at all: English, never a guess from the bytes.
      {{nullptr, nullptr, "\xff\xfe"}, SystemLanguage::English},
      {{nullptr, nullptr, "k"}, SystemLanguage::English},
      {{nullptr, nullptr, "ko KR"}, SystemLanguage::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LC_ALL=") + (c.env.lcAll ? c.env.lcAll : "(unset)") +
                 " LC_MESSAGES=" + (c.env.lcMessages ? c.env.lcMessages : "(unset)") +
                 " LANG=" + (c.env.lang ? c.env.lang : "(unset)"));
    EXPECT_EQ(rt::NameOf(LanguageOf(c.env)), rt::NameOf(c.language));
  }
}

// The command line's codes and the locale's names are read alike.
TEST(DeviceLanguage, LanguageCodesReadAsLocales) {
  struct Case {
    const char* code;
    std::optional<SystemLanguage> language;
  };
  const Case cases[] = {
      {"en", SystemLanguage::English},          {"KO", SystemLanguage::Korean},
      {"ja-JP", SystemLanguage::Japanese},      {"zh-TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional}, {"zh_Hant_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hans", SystemLanguage::ChineseSimplified}, {"zh-CN", SystemLanguage::ChineseSimplified},
      {"zh_MO", SystemLanguage::ChineseTraditional}, {"es", SystemLanguage::Spanish},
      {"nb_NO", SystemLanguage::Norwegian},    {"", std::nullopt},
      {"12", std::nullopt},                     {"english", std::nullopt},
      {"ko_K!", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<SystemLanguage> got = rt::LanguageOfLocale(c.code);
    EXPECT_EQ(got.has_value(), c.language.has_value()) << c.code;
    if (got && c.language) EXPECT_EQ(rt::NameOf(*got), rt::NameOf(*c.language)) << c.code;
  }
}

// ---- The texts through the scene ----

// The labels the scene's screens register, their names and their sizes before the table.
class LocalizingTest : public GameFixture {
 protected:
  // Builds the scene; stands in a label for each named target no screen has yet, on its
  // menu's object as a screen would put it, so every target's text and size is checked.
  void BuildFor(std::optional<SystemLanguage> device) {
    standIns.clear();
    setUpSize.clear();
    Build();
    if (device) scene->device().SetSystemLanguage(*device);
    for (const Localizing::Target& t : Localizing::Targets()) {
      const std::vector<rt::Text*> labels = game.localizing->Labels(t.name);
      if (!labels.empty()) continue;
      const std::string name(t.name);
      const std::size_t dot = name.find('.');
      rt::GameObject* menu = dot == std::string::npos ? nullptr : Find(name.substr(0, dot));
      rt::GameObject& o = scene->CreateObject(dot == std::string::npos ? name : name.substr(dot + 1), menu);
      rt::Text& label = o.AddComponent<rt::Text>();
      label.text = "?";
      label.fontSize = 40;
      game.localizing->Register(t.name, label);
      standIns.push_back(name);
    }
    for (const Localizing::Target& t : Localizing::Targets())
      for (rt::Text* l : game.localizing->Labels(t.name)) setUpSize[l] = l->fontSize;
  }

  rt::GameObject* Find(const std::string& name) {
    for (const auto& o : scene->objects())
      if (o->name() == name) return o.get();
    return nullptr;
  }

  static int OverrideOf(Language language, std::string_view target) {
    for (const text::FontSizeOverride& o : text::FontSizeOverrides())
      if (o.language == language && o.widget == target) return o.size;
    return 0;
  }

  // Every label shows the table's text, sized as the language says or as set up.
  void ExpectTable(Language table, const std::vector<Language>& sizedBy) {
    for (const Localizing::Target& t : Localizing::Targets()) {
      const std::vector<rt::Text*> labels = game.localizing->Labels(t.name);
      ASSERT_FALSE(labels.empty()) << t.name;
      int size = 0;
      for (Language l : sizedBy)
        if (int s = OverrideOf(l, t.name)) size = s;
      for (rt::Text* label : labels) {
        SCOPED_TRACE(std::string(text::NameOf(table)) + " / " + std::string(t.name));
        EXPECT_EQ(label->text, text::TextOf(table, t.key));
        EXPECT_EQ(label->fontSize, size ? size : setUpSize[label]);
      }
    }
    EXPECT_EQ(Localizing::saveIngText, text::TextOf(table, TextKey::SavingNotice));
    EXPECT_EQ(Localizing::loadIngText, text::TextOf(table, TextKey::LoadingNotice));
  }

  std::vector<std::string> standIns;
  std::map<rt::Text*, int> setUpSize;
};

// The screens built so far register their labels under their own names, on their own menus,
// and the start menu's item names in both of its layouts.
TEST_F(LocalizingTest, EveryScreensLabelIsRegisteredUnderItsName) {
  Build();
  const std::vector<std::string_view> required = {
      "Finish_Menu.FinishAskText",   "Finish_Menu.FinishYesText",
      "Finish_Menu.FinishCloseText", "Finish_Menu.Recommend_Text",
      "MainMenu_SlowDownBtn_Text",   "MainMenu_ParkingAreaBtn_Text",
      "Game_Continue_Menu.WatchAD_for_Continue_Text", "Game_Result_Menu.WatchAD_for_X3_Text"};
  for (std::string_view r : required) EXPECT_FALSE(game.localizing->Labels(r).empty()) << r;
  EXPECT_EQ(game.localizing->Labels("MainMenu_SlowDownBtn_Text").size(), 2u);
  EXPECT_EQ(game.localizing->Labels("MainMenu_ParkingAreaBtn_Text").size(), 2u);
  for (const Localizing::Target& t : Localizing::Targets()) {
    const std::string name(t.name);
    const std::size_t dot = name.find('.');
    for (rt::Text* label : game.localizing->Labels(t.name)) {
      SCOPED_TRACE(name);
      if (dot == std::string::npos) {
        EXPECT_EQ(label->gameObject().name(), name);
        continue;
      }
      EXPECT_EQ(label->gameObject().name(), name.substr(dot + 1));
      bool onMenu = false;
      for (rt::GameObject* o = &label->gameObject(); o; o = o->parent())
        onMenu = onMenu || o->name() == name.substr(0, dot);
      EXPECT_TRUE(onMenu);
    }
  }
  EXPECT_THROW(game.localizing->Register("Finish_Menu.NoSuchText", *game.localizing->Labels(required[0])[0]),
               std::invalid_argument);
}

// Before the start-up applies a language, the notices are empty; the start-up applies the
// device's, last, over what the screens were set up with.
TEST_F(LocalizingTest, TheStartUpWritesTheDeviceLanguagesTable) {
  struct Case {
    SystemLanguage device;
    Language table;
  };
  const Case cases[] = {
      {SystemLanguage::English, Language::English},
      {SystemLanguage::Spanish, Language::English},
      {SystemLanguage::Unknown, Language::English},
      {SystemLanguage::Chinese, Language::Chinese},
      {SystemLanguage::ChineseSimplified, Language::Chinese},
      {SystemLanguage::ChineseTraditional, Language::Chinese},
      {SystemLanguage::French, Language::French},
      {SystemLanguage::German, Language::German},
      {SystemLanguage::Japanese, Language::Japanese},
      {SystemLanguage::Korean, Language::Korean},
      {SystemLanguage::Russian, Language::Russian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::NameOf(c.device));
    scene.reset();
    BuildFor(c.device);
    EXPECT_EQ(Localizing::saveIngText, "");
    EXPECT_EQ(Localizing::loadIngText, "");
    EXPECT_EQ(Localizing::GameLanguage, SystemLanguage::English);
    Frames(1);
    // The device language exactly as reported, also when it fell back to English.
    EXPECT_EQ(rt::NameOf(Localizing::GameLanguage), rt::NameOf(c.device));
    ExpectTable(c.table, {c.table});
  }
}

// The Part's own cases, each spelled out: Chinese devices share the traditional texts with
// English item and video buttons; a Spanish device shows English but stays Spanish; Korean
// sizes its review request 30; Japanese has Japanese buttons and no size change; the German
// and French saving notices differ by their full stop.
TEST_F(LocalizingTest, TheLanguagesOwnWordsAndSizes) {
  auto labelOf = [&](std::string_view target) { return game.localizing->Labels(target).at(0); };
  for (SystemLanguage chinese :
       {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
    scene.reset();
    BuildFor(chinese);
    Frames(1);
    EXPECT_EQ(labelOf("Finish_Menu.FinishAskText")->text, "您確定要退出？");
    EXPECT_EQ(labelOf("Picture_Menu.CloseText")->text, "關閉");
    EXPECT_EQ(labelOf("MainMenu_SlowDownBtn_Text")->text, "Slow Down");
    EXPECT_EQ(labelOf("MainMenu_ParkingAreaBtn_Text")->text, "Parking Space\nX 3");
    EXPECT_EQ(labelOf("Game_Continue_Menu.WatchAD_for_Continue_Text")->text, "WATCH AD");
    EXPECT_EQ(labelOf("Game_Result_Menu.WatchAD_for_X3_Text")->text, "WATCH AD");
    EXPECT_EQ(Localizing::loadIngText, "正在載入中。");
  }

  scene.reset();
  BuildFor(SystemLanguage::Spanish);
  Frames(1);
  EXPECT_EQ(Localizing::GameLanguage, SystemLanguage::Spanish);
  EXPECT_EQ(labelOf("Finish_Menu.FinishAskText")->text, "Are you sure you want to quit?");
  EXPECT_EQ(labelOf("Finish_Menu.Recommend_Text")->text, "Please also download the [Ombrevale] ~");

  scene.reset();
  BuildFor(SystemLanguage::Korean);
  Frames(1);
  EXPECT_EQ(labelOf("Reward_Menu.ReviewAskText")->fontSize, 30);
  EXPECT_EQ(labelOf("Reward_Menu.CoinRewardCloseText")->text, "아니오");
  EXPECT_EQ(labelOf("Boast_Menu.ClostText")->text, "닫 기");
  EXPECT_EQ(labelOf("Reward_Menu.ReviewRewardYesText")->text, "확 인");
  EXPECT_EQ(Localizing::saveIngText, "저장중입니다.");

  scene.reset();
  BuildFor(SystemLanguage::Japanese);
  Frames(1);
  EXPECT_EQ(labelOf("MainMenu_SlowDownBtn_Text")->text, "速度を落とす");
  EXPECT_EQ(labelOf("MainMenu_ParkingAreaBtn_Text")->text, "空きスペース\nX 3");
  EXPECT_EQ(labelOf("Game_Continue_Menu.WatchAD_for_Continue_Text")->text, "広告をみて続きを");
  EXPECT_EQ(labelOf("Game_Result_Menu.WatchAD_for_X3_Text")->text, "広告をみて3倍");
  for (const auto& [label, size] : setUpSize) EXPECT_EQ(label->fontSize, size) << label->gameObject().name();

  scene.reset();
  BuildFor(SystemLanguage::German);
  Frames(1);
  EXPECT_EQ(Localizing::saveIngText, "Speichert.");
  EXPECT_EQ(labelOf("Option_Menu.CloudSaveText")->fontSize, 25);
  game.localizing->LanguageSetByCode(SystemLanguage::French);
  EXPECT_EQ(Localizing::saveIngText, "Enregistrement");
  EXPECT_EQ(labelOf("Option_Menu.CloudSaveText")->fontSize, 20);
}

// A second language replaces every text; sizes the first one changed stay changed where the
// second has none of its own.
TEST_F(LocalizingTest, ALaterLanguageReplacesTheTextsButKeepsEarlierSizes) {
  BuildFor(SystemLanguage::Russian);
  Frames(1);
  ExpectTable(Language::Russian, {Language::Russian});
  game.localizing->LanguageSetByCode(SystemLanguage::English);
  EXPECT_EQ(Localizing::GameLanguage, SystemLanguage::English);
  ExpectTable(Language::English, {Language::Russian});
  game.localizing->LanguageSetByCode(SystemLanguage::German);
  ExpectTable(Language::German, {Language::Russian, Language::German});
  game.localizing->LanguageSetByCode(SystemLanguage::Korean);
  ExpectTable(Language::Korean, {Language::Russian, Language::German, Language::Korean});
}

// Without a choice of its own the scene reads the process's locale.
TEST_F(LocalizingTest, TheEnvironmentsLocaleIsTheDeviceLanguage) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* n : names) saved[n] = std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt;
  ::unsetenv("LC_ALL");
  ::setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
  ::setenv("LANG", "ko_KR.UTF-8", 1);
  BuildFor(std::nullopt);
  Frames(1);
  EXPECT_EQ(Localizing::GameLanguage, SystemLanguage::Russian);
  ExpectTable(Language::Russian, {Language::Russian});
  for (const char* n : names) {
    if (saved[n]) ::setenv(n, saved[n]->c_str(), 1);
    else ::unsetenv(n);
  }
}

// ---- Glyphs ----

// Code points of UTF-8 text (well-formed: the tables' own test checks that).
std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

// Every text of the scene, shown or not, once the start-up has applied each language: every
// character has a glyph in the face that language is drawn with (icons in the icon font).
TEST_F(LocalizingTest, EveryTextOfEveryScreenHasEveryGlyphInItsLanguagesFace) {
  std::string error;
  std::unique_ptr<render::GlWindow> window = render::OpenOffscreenWindow(64, 64, error);
  ASSERT_NE(window, nullptr) << "no offscreen GL context: " << error;
  render::TextEngine engine;
  for (SystemLanguage device : {SystemLanguage::English, SystemLanguage::ChineseTraditional, SystemLanguage::French,
                                SystemLanguage::German, SystemLanguage::Japanese, SystemLanguage::Korean,
                                SystemLanguage::Russian}) {
    SCOPED_TRACE(rt::NameOf(device));
    scene.reset();
    Build();
    scene->device().SetSystemLanguage(device);
    Frames(1);
    const Language table = Localizing::TableLanguageOf(device);
    engine.SetFace(static_cast<render::Face>(static_cast<int>(text::FaceOf(table))));
    int texts = 0;
    for (const auto& o : scene->objects()) {
      const rt::Text* t = o->GetComponent<rt::Text>();
      if (!t) continue;
      ++texts;
      for (char32_t c : CodePoints(t->text)) {
        if (c == U'\n' || c == U' ') continue;
        EXPECT_TRUE(engine.Provides(c, t->face))
            << o->name() << " \"" << t->text << "\": no glyph for U+" << std::hex << static_cast<std::uint32_t>(c);
      }
    }
    EXPECT_GT(texts, 50);
  }
}

// The screens laid out for every language's words: each of their labels, in every language,
// lies within the plate it is drawn on (the nearest panel or button with a picture at or
// above it) — its text as rasterised at its size, in canvas units at the canvas's own scale,
// placed in its box as the interface places it.
TEST_F(LocalizingTest, EveryLanguagesLabelsStayOnTheirPlates) {
  const std::vector<std::string_view> screens = {"Finish_Menu.", "Game_Continue_Menu.", "Game_Result_Menu.",
                                                 "MainMenu_", "Option_Menu.", "Reward_Menu.", "Picture_Menu.", "Boast_Menu."};
  std::string error;
  std::unique_ptr<render::GlWindow> window = render::OpenOffscreenWindow(64, 64, error);
  ASSERT_NE(window, nullptr) << "no offscreen GL context: " << error;
  render::TextEngine engine;
  int checked = 0;
  const std::pair<Language, SystemLanguage> languages[] = {
      {Language::English, SystemLanguage::English}, {Language::Chinese, SystemLanguage::ChineseTraditional},
      {Language::French, SystemLanguage::French},   {Language::German, SystemLanguage::German},
      {Language::Japanese, SystemLanguage::Japanese}, {Language::Korean, SystemLanguage::Korean},
      {Language::Russian, SystemLanguage::Russian}};
  for (const auto& [table, device] : languages) {
    scene.reset();
    Build();
    scene->device().SetSystemLanguage(device);
    Frames(1);
    engine.SetFace(static_cast<render::Face>(static_cast<int>(text::FaceOf(table))));
    for (const Localizing::Target& t : Localizing::Targets()) {
      bool laidOut = false;
      for (std::string_view screen : screens) laidOut = laidOut || t.name.substr(0, screen.size()) == screen;
      if (!laidOut) continue;
      for (rt::Text* label : game.localizing->Labels(t.name)) {
        const auto* box = label->gameObject().GetComponent<rt::RectTransform>();
        ASSERT_NE(box, nullptr);
        const rt::CanvasRect r = box->Rect();
        const rt::GameObject* plate = &label->gameObject();
        while (plate && !plate->GetComponent<rt::Image>()) plate = plate->parent();
        ASSERT_NE(plate, nullptr);
        const rt::CanvasRect p = plate->GetComponent<rt::RectTransform>()->Rect();
        const int wrap = label->wrap ? static_cast<int>(r.hi.x - r.lo.x) : 0;
        const render::TextImage& img =
            engine.Get(label->text, label->fontSize, rt::Vec4(1.0f), label->align, label->face, wrap);
        SCOPED_TRACE(std::string(text::NameOf(table)) + " / " + std::string(t.name) + " \"" + label->text + "\" " +
                     std::to_string(img.width) + " x " + std::to_string(img.height));
        ASSERT_EQ(label->align, rt::Text::Align::Center);
        const rt::Vec2 c = r.center();
        EXPECT_GE(c.x - img.width * 0.5f, p.lo.x) << "spills left of " << plate->name();
        EXPECT_LE(c.x + img.width * 0.5f, p.hi.x) << "spills right of " << plate->name();
        if (label->wrap || label->text.find('\n') != std::string::npos) {
          EXPECT_GE(c.y - img.height * 0.5f, p.lo.y) << "spills below " << plate->name();
          EXPECT_LE(c.y + img.height * 0.5f, p.hi.y) << "spills above " << plate->name();
        }
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, 7 * 23);  // twenty-three labels on those screens, in seven languages
}

// A wrapping text breaks at spaces, and between Chinese or Japanese characters, to stay within
// its width; a word wider than the width keeps a line of its own rather than being cut.
TEST(TextWrap, LongSentencesBreakToTheirWidthAndWordsStayWhole) {
  std::string error;
  std::unique_ptr<render::GlWindow> window = render::OpenOffscreenWindow(64, 64, error);
  ASSERT_NE(window, nullptr) << "no offscreen GL context: " << error;
  render::TextEngine engine;
  struct Case {
    Language language;
    TextKey key;
    int width;  // pixels
  };
  const Case cases[] = {
      {Language::English, TextKey::CloudNotice, 300},  {Language::French, TextKey::CloudNotice, 420},
      {Language::Japanese, TextKey::CloudNotice, 260}, {Language::Chinese, TextKey::AdQuestion, 200},
      {Language::Korean, TextKey::ReviewRequest, 500}, {Language::Russian, TextKey::PromotionLine, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(text::NameOf(c.language)) + " / " + std::string(text::NameOf(c.key)));
    engine.SetFace(static_cast<render::Face>(static_cast<int>(text::FaceOf(c.language))));
    const std::string_view words = text::TextOf(c.language, c.key);
    const render::TextImage whole = engine.Get(words, 30, rt::Vec4(1.0f));
    const render::TextImage wrapped = engine.Get(words, 30, rt::Vec4(1.0f), rt::Text::Align::Center,
                                                 rt::Text::Face::Regular, c.width);
    ASSERT_GT(whole.width, c.width);  // else there would be nothing to wrap
    EXPECT_LE(wrapped.width, c.width);
    EXPECT_GE(wrapped.height, whole.height + 30);  // one line more at least
    EXPECT_NE(wrapped.texture, whole.texture);
  }
  // One word, wider than the width: one line, as wide as the word.
  engine.SetFace(render::Face::Japanese);
  const render::TextImage word = engine.Get("Похвастаться", 30, rt::Vec4(1.0f));
  const render::TextImage kept = engine.Get("Похвастаться", 30, rt::Vec4(1.0f), rt::Text::Align::Center,
                                            rt::Text::Face::Regular, word.width / 2);
  EXPECT_EQ(kept.width, word.width);
  EXPECT_EQ(kept.height, word.height);
  // Short enough already: the same picture as without a width.
  const render::TextImage yes = engine.Get("Yes", 30, rt::Vec4(1.0f), rt::Text::Align::Center,
                                           rt::Text::Face::Regular, 400);
  EXPECT_EQ(yes.height, engine.Get("Yes", 30, rt::Vec4(1.0f)).height);
}

// ---- The command line ----

TEST(LanguageOption, TheCommandLineChoosesTheDeviceLanguage) {
  TempDir dir;
  const std::string journal = dir.path() + "/back.journal";
  const std::string dump = dir.path() + "/ui.json";
  {
    // The first back collapses a new player's menu bar, the second asks whether to leave.
    FILE* f = std::fopen(journal.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("2 click SplashStartPanel_OnClick\n5 back\n8 back\n", f);
    std::fclose(f);
  }
  std::string out, err;
  const int rc = RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path() + "/data", "--input", journal,
                           "--frames", "40", "--language", "ko-KR", "--dump-ui", dump},
                          &out, &err);
  ASSERT_EQ(rc, 0) << err;
  std::string ui;
  {
    FILE* f = std::fopen(dump.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) ui.append(buf, n);
    std::fclose(f);
  }
  std::map<std::string, std::string> shown;
  for (const rt::Json& w : rt::Json::parse(ui))
    if (w.contains("text")) shown[w["path"].get<std::string>()] = w["text"].get<std::string>();
  bool asked = false;
  for (const auto& [path, words] : shown) {
    if (path.size() >= 14 && path.rfind("/FinishAskText") == path.size() - 14) {
      EXPECT_EQ(words, "종료하시겠습니까?");
      asked = true;
    }
    if (path.find("MainMenu_SlowDownBtn_Text") != std::string::npos) EXPECT_EQ(words, "속도 줄이기");
  }
  EXPECT_TRUE(asked) << ui;

  const int bad = RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path() + "/data2", "--frames", "2",
                            "--language", "korean!"},
                           &out, &err);
  EXPECT_EQ(bad, 2);
  EXPECT_NE(err.find("--language needs a language code"), std::string::npos) << err;
}

}  // namespace
