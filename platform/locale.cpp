/*
 * Turns a locale name into one of the game's language values, and such a value into its name.
 * EnvironmentLanguage picks the locale text from the environment with MessagesLocale and passes it
 * to LanguageOfLocale, which checks its shape, looks its language part up in a table and reads the
 * remaining parts only to tell the two kinds of Chinese apart. Text that is not a locale and a
 * language missing from the table stay separate results.
 */
#include "platform/locale.hpp"

#include <cstdlib>
#include <utility>

namespace rt {
namespace {

// One language may have several rows, as Norwegian has with no, nb and nn. Codes must be lower
// case, because the lookup lowers only its input.
struct CodeRow {
  std::string_view code;  // ISO 639 language code, lower case
  SystemLanguage language;
};

// Older codes that some systems still report are listed beside the current ones (iw, in).
constexpr CodeRow kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},      {"hu", SystemLanguage::Hungarian},   {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},  {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},      {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},   {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},      {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},     {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},   {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},        {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},  {"zh", SystemLanguage::Chinese},
};

// NameOf searches this table, so a new SystemLanguage value needs a row here or it is reported as
// "Unknown".
constexpr std::pair<SystemLanguage, std::string_view> kNames[] = {
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hindi, "Hindi"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Unknown, "Unknown"},
};

// Handles ASCII letters only and does not depend on the C locale, unlike std::tolower.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// Chinese written in traditional characters: the Taiwan, Hong Kong and Macau regions, or the
// traditional script named outright ("zh-Hant", "zh_Hant_TW").
bool TraditionalChinese(std::string_view rest) {
  // Checks one part at a time: "Hant_TW" is cut at 4 and its first part, lowered to "hant",
  // already matches. For "TW" there is no separator, so the cut is npos and substr takes all that
  // is left.
  while (!rest.empty()) {
    const std::size_t cut = rest.find_first_of("_-");
    const std::string part = LowerCase(rest.substr(0, cut));
    if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return true;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return false;
}

}  // namespace

std::optional<SystemLanguage> LanguageOfLocale(std::string_view locale) {
  // The codeset and modifier say nothing of the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // "C.UTF-8" is down to "c" by now. This test has to come before the length check below, which
  // would reject a single letter.
  const std::string whole = LowerCase(locale);
  if (whole == "c" || whole == "posix") return SystemLanguage::English;
  const std::size_t end = locale.find_first_of("_-");
  const std::string_view language = locale.substr(0, end);
  // An empty locale ends here with a length of 0, and a word such as "english" with 7.
  if (language.size() < 2 || language.size() > 3) return std::nullopt;
  for (char c : language)
    if (!IsLetter(c)) return std::nullopt;
  // The case without a separator needs its own branch: npos + 1 wraps to 0, and substr would
  // return the whole locale as the rest.
  const std::string rest = end == std::string_view::npos ? std::string() : std::string(locale.substr(end + 1));
  for (char c : rest)
    if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '-') return std::nullopt;
  const std::string code = LowerCase(language);
  for (const CodeRow& row : kCodes) {
    if (row.code != code) continue;
    // Other languages ignore the region, so "pt_BR" and "pt_PT" are both Portuguese.
    if (row.language != SystemLanguage::Chinese) return row.language;
    // Plain Chinese is never returned: a bare "zh" has an empty rest and counts as simplified.
    return TraditionalChinese(rest) ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  // Well formed but not in the table: "fil_PH" passes the checks above and ends here, since the
  // table has no three-letter codes.
  return SystemLanguage::Unknown;
}

std::string MessagesLocale(const std::function<const char*(const char*)>& getenv) {
  // The order is POSIX precedence. With LC_ALL empty, LC_MESSAGES unset and LANG "de_DE.UTF-8",
  // the result is "de_DE.UTF-8". The first non-empty value wins even if it turns out not to be a
  // locale; the later ones are then not tried.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (value && *value) return value;
  }
  return {};
}

SystemLanguage EnvironmentLanguage() {
  const std::string locale = MessagesLocale([](const char* name) { return std::getenv(name); });
  // Only nullopt becomes English, as with an empty or malformed locale. A well-formed language the
  // table lacks stays Unknown.
  return LanguageOfLocale(locale).value_or(SystemLanguage::English);
}

// The returned view points at a string literal, so it stays valid for the whole run of the
// program.
std::string_view NameOf(SystemLanguage language) {
  for (const auto& [l, name] : kNames)
    if (l == language) return name;
  return "Unknown";
}

}  // namespace rt
