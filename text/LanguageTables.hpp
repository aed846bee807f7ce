#pragma once
// The interface texts that never change during play (menu labels, questions, notices), in
// each of the seven languages the game ships, with the font face each language is drawn
// with and the label sizes a language needs changed so its longer words fit. Pure data: the
// localisation component picks a table from the device language and writes it into the
// widgets.
#include <array>
#include <span>
#include <string_view>

namespace text {

enum class Language { English, Chinese, French, German, Japanese, Korean, Russian };
inline constexpr int kLanguageCount = 7;

// The fixed texts, in the order the localisation component writes them.
enum class TextKey {
  BoastLabel,
  CloseLabel,
  AdQuestion,
  YesLabel,
  NoLabel,
  ReviewRequest,
  ConfirmLabel,
  QuitQuestion,
  SaveLabel,
  SavingNotice,
  LoadLabel,
  LoadingNotice,
  CloudNotice,
  PromotionLine,
  SlowDownButton,
  FreeBayButton,
  ContinueByVideo,
  TripleByVideo,
};
inline constexpr int kTextKeyCount = 18;

// One language's texts, indexed by TextKey: UTF-8, '\n' is a line break.
using LanguageTable = std::array<std::string_view, kTextKeyCount>;

// The faces of the Noto Sans CJK collection, numbered as the collection's face index (the
// renderer's render::Face uses the same numbers).
enum class FontFace { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

// A label whose font size a language changes (size in canvas units, as rt::Text::fontSize).
struct FontSizeOverride {
  Language language;
  std::string_view widget;  // "Menu.Label": the menu object's name, then the label's
  int size;
};

const LanguageTable& TableOf(Language language);
inline std::string_view TextOf(Language language, TextKey key) { return TableOf(language)[static_cast<int>(key)]; }

// Chinese is written in traditional characters; Latin and Cyrillic scripts use the Japanese
// face, whose Latin and Cyrillic glyphs are the collection's common ones.
FontFace FaceOf(Language language);

// Every override, grouped by language in the order they are applied. English, Chinese and
// Japanese have none.
std::span<const FontSizeOverride> FontSizeOverrides();

// "English", "Chinese", ... for messages and test names.
std::string_view NameOf(Language language);
// "Boast label", "Close label", ... for messages and test names.
std::string_view NameOf(TextKey key);

}  // namespace text
