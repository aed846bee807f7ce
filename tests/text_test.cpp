// Text rasterising with the game's font collection and the fixed interface texts of every
// language: each language's face has every glyph its texts use, texts are rasterised once,
// line breaks and alignment lay out as asked, and the tables keep the translators' words.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/Icons.hpp"
#include "render/gl_window.hpp"
#include "render/text_engine.hpp"
#include "render/text_fonts.hpp"
#include "text/LanguageTables.hpp"

namespace {

using text::Language;
using text::TextKey;

constexpr Language kLanguages[] = {Language::English, Language::Chinese, Language::French, Language::German,
                                   Language::Japanese, Language::Korean, Language::Russian};
const rt::Vec4 kWhite{1.0f};

// Code points of well-formed UTF-8; an ill-formed byte is returned as U+FFFD and fails the test.
std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      ADD_FAILURE() << "ill-formed UTF-8 at byte " << i << " of \"" << s << "\"";
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

render::Face FaceFor(Language l) { return static_cast<render::Face>(static_cast<int>(text::FaceOf(l))); }

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Textures need a GL context; the offscreen driver gives one without a display, and
    // failing to get it must fail the test rather than skip it.
    std::string error;
    window = render::OpenOffscreenWindow(64, 64, error);
    ASSERT_NE(window, nullptr) << "no offscreen GL context: " << error;
    engine = std::make_unique<render::TextEngine>();
  }
  void TearDown() override {
    engine.reset();
    window.reset();
  }

  // Every fixed text of every language, each with its language's face, as one frame would.
  void DrawAllTables(int pixelSize) {
    for (Language l : kLanguages) {
      engine->SetFace(FaceFor(l));
      for (std::string_view t : text::TableOf(l)) engine->Get(t, pixelSize, kWhite);
    }
  }

  // The texture's alpha bytes, top row first (desktop GL reads textures back directly).
  std::vector<std::uint8_t> Alpha(const render::TextImage& img) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(img.width) * img.height * 4);
    glBindTexture(GL_TEXTURE_2D, img.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<std::uint8_t> a(rgba.size() / 4);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = rgba[i * 4 + 3];
    return a;
  }

  std::unique_ptr<render::GlWindow> window;
  std::unique_ptr<render::TextEngine> engine;
};

TEST_F(TextTest, EachLanguagesFaceDrawsEveryCharacterOfItsTexts) {
  for (Language l : kLanguages) {
    engine->SetFace(FaceFor(l));
    ASSERT_EQ(engine->face(), FaceFor(l));
    for (int k = 0; k < text::kTextKeyCount; ++k) {
      const std::string_view t = text::TableOf(l)[k];
      SCOPED_TRACE(std::string(text::NameOf(l)) + " / " + std::string(text::NameOf(static_cast<TextKey>(k))));
      ASSERT_FALSE(t.empty());
      for (char32_t c : CodePoints(t)) {
        if (c == U'\n' || c == U' ') continue;
        EXPECT_TRUE(engine->Provides(c)) << "no glyph for U+" << std::hex << static_cast<std::uint32_t>(c);
      }
      const render::TextImage& img = engine->Get(t, 36, kWhite);
      EXPECT_NE(img.texture, 0u);
      EXPECT_GT(img.width, 0);
      EXPECT_GT(img.height, 0);
    }
  }
}

// Titles and HUD numbers use the bold cut: the bold collection, with every character of
// every language's texts, inking more than the regular cut does.
TEST_F(TextTest, TheBoldCutDrawsEveryLanguageHeavier) {
  EXPECT_NE(engine->fontFile(rt::Text::Face::Bold), engine->fontFile(rt::Text::Face::Regular));
  for (Language l : kLanguages) {
    engine->SetFace(FaceFor(l));
    SCOPED_TRACE(text::NameOf(l));
    for (int k = 0; k < text::kTextKeyCount; ++k)
      for (char32_t c : CodePoints(text::TableOf(l)[k])) {
        if (c == U'\n' || c == U' ') continue;
        ASSERT_TRUE(engine->Provides(c, rt::Text::Face::Bold)) << "no bold glyph for U+" << std::hex << static_cast<std::uint32_t>(c);
      }
  }
  if (window->gles()) GTEST_SKIP() << "reading textures back needs desktop GL";
  engine->SetFace(render::Face::Japanese);
  for (std::string_view s : {std::string_view("1,234,567"), text::TextOf(Language::Korean, TextKey::ConfirmLabel),
                             text::TextOf(Language::Russian, TextKey::CloseLabel)}) {
    SCOPED_TRACE(std::string(s));
    auto ink = [&](rt::Text::Face cut) {
      const render::TextImage img = engine->Get(s, 48, kWhite, rt::Text::Align::Center, cut);
      long sum = 0;
      for (std::uint8_t a : Alpha(img)) sum += a;
      return sum;
    };
    EXPECT_GT(ink(rt::Text::Face::Bold), ink(rt::Text::Face::Regular) * 5 / 4);
  }
}

// A text's soft shadow: black, the text's coverage spread over the blur and padded by it on
// every side, none of it lost; rasterised once and kept apart from the text itself.
TEST_F(TextTest, ASoftShadowSpreadsTheTextsCoverage) {
  if (window->gles()) GTEST_SKIP() << "reading textures back needs desktop GL";
  constexpr int kBlur = 6;
  const render::TextImage face = engine->Get("1 / 20", 48, kWhite);
  const render::TextImage shadow = engine->GetShadow("1 / 20", 48, rt::Text::Align::Center, rt::Text::Face::Regular, kBlur);
  ASSERT_NE(shadow.texture, face.texture);
  EXPECT_EQ(shadow.width, face.width + 2 * kBlur);
  EXPECT_EQ(shadow.height, face.height + 2 * kBlur);
  const std::vector<std::uint8_t> a = Alpha(face), b = Alpha(shadow);
  long faceSum = 0, shadowSum = 0, faceInk = 0, shadowInk = 0;
  int facePeak = 0, shadowPeak = 0;
  for (std::uint8_t v : a) faceSum += v, faceInk += v > 0, facePeak = std::max<int>(facePeak, v);
  for (std::uint8_t v : b) shadowSum += v, shadowInk += v > 0, shadowPeak = std::max<int>(shadowPeak, v);
  EXPECT_NEAR(static_cast<double>(shadowSum) / faceSum, 1.0, 0.03);
  EXPECT_GT(shadowInk, faceInk * 2);
  EXPECT_LT(shadowPeak, facePeak);
  // Its pixels are black, whatever the text's colour.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(shadow.width) * shadow.height * 4);
  glBindTexture(GL_TEXTURE_2D, shadow.texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  long colour = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4) colour += rgba[i] + rgba[i + 1] + rgba[i + 2];
  EXPECT_EQ(colour, 0);
  const long before = engine->rasterised();
  engine->GetShadow("1 / 20", 48, rt::Text::Align::Center, rt::Text::Face::Regular, kBlur);
  engine->Get("1 / 20", 48, kWhite);
  EXPECT_EQ(engine->rasterised(), before);
}

// Every icon the screens name is in the installed icon font at its code point, and that
// glyph is the one the font itself names so: the font turns the icon's name into its glyph
// (a ligature), which must give the same pixels as the code point.
TEST_F(TextTest, EveryIconIsTheIconFontsGlyphOfItsName) {
  // fontconfig knows the same file, for where the font is installed elsewhere.
  EXPECT_EQ(render::IconFontFromFontconfig(), engine->fontFile(rt::Text::Face::Icons));
  std::vector<content::Icon> icons;
  for (std::uint32_t c = 0; c <= 0x10FFFF; ++c)
    if (!content::IconName(static_cast<content::Icon>(c)).empty()) icons.push_back(static_cast<content::Icon>(c));
  ASSERT_NE(std::find(icons.begin(), icons.end(), content::Icon::Close), icons.end());
  for (content::Icon icon : icons) {
    const std::string_view name = content::IconName(icon);
    const auto code = static_cast<char32_t>(icon);
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(engine->Provides(code, rt::Text::Face::Icons));
    EXPECT_EQ(CodePoints(content::IconText(icon)), std::vector<char32_t>{code});
    const render::TextImage byCode = engine->Get(content::IconText(icon), 48, kWhite, rt::Text::Align::Center, rt::Text::Face::Icons);
    const render::TextImage byName = engine->Get(name, 48, kWhite, rt::Text::Align::Center, rt::Text::Face::Icons);
    ASSERT_NE(byCode.texture, 0u);
    EXPECT_EQ(byCode.width, byName.width);
    EXPECT_EQ(byCode.height, byName.height);
    if (window->gles() || byCode.width != byName.width || byCode.height != byName.height) continue;
    const std::vector<std::uint8_t> a = Alpha(byCode);
    long ink = 0;
    for (std::uint8_t v : a) ink += v;
    EXPECT_GT(ink, 255L * 48 * 48 / 20);
    EXPECT_EQ(a, Alpha(byName)) << "U+" << std::hex << static_cast<std::uint32_t>(code) << " is another icon";
  }
  // The text faces have no icon glyphs, and an icon looks the same in every language.
  EXPECT_FALSE(engine->Provides(static_cast<char32_t>(content::Icon::Close)));
  engine->SetFace(render::Face::Japanese);
  const long before = engine->rasterised();
  engine->Get(content::IconText(content::Icon::Close), 48, kWhite, rt::Text::Align::Center, rt::Text::Face::Icons);
  engine->SetFace(render::Face::Korean);
  engine->Get(content::IconText(content::Icon::Close), 48, kWhite, rt::Text::Align::Center, rt::Text::Face::Icons);
  EXPECT_EQ(engine->rasterised(), before);
}

TEST_F(TextTest, FacesFollowTheScript) {
  struct Case {
    Language language;
    text::FontFace face;
  } cases[] = {{Language::Chinese, text::FontFace::TraditionalChinese}, {Language::Korean, text::FontFace::Korean},
               {Language::Japanese, text::FontFace::Japanese},          {Language::English, text::FontFace::Japanese},
               {Language::French, text::FontFace::Japanese},            {Language::German, text::FontFace::Japanese},
               {Language::Russian, text::FontFace::Japanese}};
  for (const Case& c : cases) EXPECT_EQ(text::FaceOf(c.language), c.face) << text::NameOf(c.language);
  // The traditional face has the traditional forms the Chinese table uses (關 of "Close").
  engine->SetFace(render::Face::TraditionalChinese);
  EXPECT_TRUE(engine->Provides(U'關'));
  // A face has no glyph for a private-use code point: Provides really asks the font.
  EXPECT_FALSE(engine->Provides(char32_t{0xE000}));
}

TEST_F(TextTest, AFrameDrawingTheSameTextsAgainRasterisesNothing) {
  DrawAllTables(32);
  const long first = engine->rasterised();
  EXPECT_GT(first, 0);
  DrawAllTables(32);
  EXPECT_EQ(engine->rasterised(), first);

  // The key is the text, not where it is stored: a copy elsewhere in memory hits too.
  const std::string copy(text::TextOf(Language::Korean, TextKey::AdQuestion));
  engine->SetFace(render::Face::Korean);
  engine->Get(copy, 32, kWhite);
  EXPECT_EQ(engine->rasterised(), first);

  // Any part of the key that changes the pixels makes a new image.
  struct Change {
    const char* what;
    int size;
    rt::Vec4 color;
    rt::Text::Align align;
    rt::Text::Face cut = rt::Text::Face::Regular;
  } changes[] = {{"size", 33, kWhite, rt::Text::Align::Center},
                 {"colour", 32, {1.0f, 0.84f, 0.25f, 1.0f}, rt::Text::Align::Center},
                 {"alignment", 32, kWhite, rt::Text::Align::Left},
                 {"bold", 32, kWhite, rt::Text::Align::Center, rt::Text::Face::Bold},
                 {"icons", 32, kWhite, rt::Text::Align::Center, rt::Text::Face::Icons}};
  long expected = first;
  for (const Change& c : changes) {
    engine->Get(copy, c.size, c.color, c.align, c.cut);
    EXPECT_EQ(engine->rasterised(), ++expected) << c.what;
  }
  engine->SetFace(render::Face::Japanese);
  engine->Get(copy, 32, kWhite);
  EXPECT_EQ(engine->rasterised(), ++expected) << "face";
}

TEST_F(TextTest, TheLeastRecentlyUsedTextsLeaveAFullCache) {
  // Far more distinct texts than the cache keeps; the first is asked for again throughout,
  // so it stays while the others of its age go.
  engine->Get("keep me", 20, kWhite);
  for (int i = 0; i < 1500; ++i) {
    engine->Get(std::to_string(i), 20, kWhite);
    engine->Get("keep me", 20, kWhite);
  }
  const long before = engine->rasterised();
  EXPECT_EQ(before, 1501);
  engine->Get("keep me", 20, kWhite);
  engine->Get("1499", 20, kWhite);
  EXPECT_EQ(engine->rasterised(), before);
  engine->Get("0", 20, kWhite);  // long since evicted
  EXPECT_EQ(engine->rasterised(), before + 1);
}

TEST_F(TextTest, LineBreaksStackLinesAndAlignmentPlacesThem) {
  struct Case {
    Language language;
    TextKey key;
    std::string_view firstLine;
  } cases[] = {{Language::English, TextKey::FreeBayButton, "Parking Space"},
               {Language::Japanese, TextKey::FreeBayButton, "空きスペース"},
               {Language::Chinese, TextKey::PromotionLine, "還請下載"},
               {Language::Russian, TextKey::PromotionLine, "Пожалуйста, загрузите также"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(text::NameOf(c.language)) + " / " + std::string(text::NameOf(c.key)));
    engine->SetFace(FaceFor(c.language));
    const render::TextImage one = engine->Get(c.firstLine, 40, kWhite);
    const render::TextImage two = engine->Get(text::TextOf(c.language, c.key), 40, kWhite);
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_LT(two.height, one.height * 3);
  }

  if (window->gles()) GTEST_SKIP() << "reading textures back needs desktop GL";
  // A short line over a long one: where the short line's ink sits shows the alignment.
  engine->SetFace(render::Face::Japanese);
  struct Placement {
    rt::Text::Align align;
    float inkCentre;  // of the first line, as a fraction of the image width
  } placements[] = {{rt::Text::Align::Left, 0.1f}, {rt::Text::Align::Center, 0.5f}, {rt::Text::Align::Right, 0.9f}};
  for (const Placement& p : placements) {
    const render::TextImage& img = engine->Get("I\nWWWWWWWWWW", 40, kWhite, p.align);
    const std::vector<std::uint8_t> a = Alpha(img);
    long sum = 0, weighted = 0;
    for (int y = 0; y < img.height / 2; ++y)
      for (int x = 0; x < img.width; ++x) {
        sum += a[static_cast<std::size_t>(y) * img.width + x];
        weighted += static_cast<long>(a[static_cast<std::size_t>(y) * img.width + x]) * x;
      }
    ASSERT_GT(sum, 0);
    EXPECT_NEAR(static_cast<float>(weighted) / sum / img.width, p.inkCentre, 0.1f) << static_cast<int>(p.align);
  }
}

TEST_F(TextTest, TablesKeepTheTranslatorsWords) {
  struct Case {
    Language language;
    TextKey key;
    std::string_view text;
  } cases[] = {
      // The Korean button words are spaced out letter by letter.
      {Language::Korean, TextKey::CloseLabel, "\xEB\x8B\xAB \xEA\xB8\xB0"},  // 닫 기
      {Language::Korean, TextKey::ConfirmLabel, "확 인"},
      {Language::Korean, TextKey::SlowDownButton, "속도 줄이기"},
      {Language::Korean, TextKey::FreeBayButton, "주차 공간\nX 3"},
      // Full-width signs in the Chinese and Japanese rows.
      {Language::Chinese, TextKey::QuitQuestion, "您確定要退出？"},
      {Language::Japanese, TextKey::CloudNotice, "クラウドストレージを使って、データの損失を防ぎましょう（携帯電話を替える際に必要です）"},
      {Language::Japanese, TextKey::TripleByVideo, "広告をみて3倍"},
      // A space after a line break belongs to the text.
      {Language::Russian, TextKey::PromotionLine, "Пожалуйста, загрузите также\n [Ombrevale] ~"},
      {Language::Chinese, TextKey::PromotionLine, "還請下載\n[ Ombrevale ]〜"},
      // One full stop but not the other.
      {Language::German, TextKey::SavingNotice, "Speichert."},
      {Language::French, TextKey::SavingNotice, "Enregistrement"},
      {Language::French, TextKey::QuitQuestion, "Êtes-vous sûr de vouloir quitter ?"},
      {Language::German, TextKey::CloseLabel, "Schließen"},
      {Language::English, TextKey::FreeBayButton, "Parking Space\nX 3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text::TextOf(c.language, c.key), c.text) << text::NameOf(c.language) << " / " << text::NameOf(c.key);

  // The item and video buttons keep the English words except in Japanese and Korean.
  for (Language l : {Language::Chinese, Language::French, Language::German, Language::Russian})
    for (TextKey k : {TextKey::SlowDownButton, TextKey::FreeBayButton, TextKey::ContinueByVideo, TextKey::TripleByVideo})
      EXPECT_EQ(text::TextOf(l, k), text::TextOf(Language::English, k)) << text::NameOf(l) << " / " << text::NameOf(k);
}

TEST_F(TextTest, FontSizeOverridesPerLanguage) {
  auto sizeOf = [](Language l, std::string_view widget) {
    for (const text::FontSizeOverride& o : text::FontSizeOverrides())
      if (o.language == l && o.widget == widget) return o.size;
    return 0;
  };
  struct Case {
    Language language;
    std::string_view widget;
    int size;  // 0: the language leaves the label's size alone
  } cases[] = {{Language::French, "Option_Menu.CloudLoadText", 20}, {Language::German, "Option_Menu.CloudLoadText", 25},
               {Language::German, "Option_Menu.CloudSaveText", 25}, {Language::Russian, "Option_Menu.CloudSaveText", 20},
               {Language::Korean, "Reward_Menu.ReviewAskText", 30}, {Language::Russian, "Boast_Menu.ClostText", 28},
               {Language::Russian, "Reward_Menu.ReviewRewardYesText", 25},
               {Language::English, "Option_Menu.CloudLoadText", 0}, {Language::Japanese, "Reward_Menu.ReviewAskText", 0}};
  for (const Case& c : cases) EXPECT_EQ(sizeOf(c.language, c.widget), c.size) << text::NameOf(c.language) << " " << c.widget;
  for (const text::FontSizeOverride& o : text::FontSizeOverrides()) {
    EXPECT_NE(o.language, Language::English);
    EXPECT_NE(o.language, Language::Chinese);
    EXPECT_NE(o.language, Language::Japanese);
  }
}

}  // namespace
