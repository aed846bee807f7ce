#pragma once
// The device language: the languages a device can report, and how a POSIX locale
// ("ko_KR.UTF-8", "zh_TW", "C") or a language code given on the command line ("ko", "zh-TW")
// names one of them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The languages a device reports. Chinese is reported as simplified or traditional when the
// region says which; Unknown is a language this list does not name.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Unknown,
};

// The language of a POSIX locale name or a language tag: "ll", "ll_RR", "ll-RR", each
// optionally followed by ".codeset" and "@modifier", case-insensitive. "C" and "POSIX" (with
// or without a codeset) are English; Chinese becomes traditional for Taiwan, Hong Kong and
// Macau and for the "Hant" script, simplified otherwise. Nullopt when the text is not a
// locale at all (empty, or its language part is not two or three letters); Unknown for a
// well-formed language the list does not name.
std::optional<SystemLanguage> LanguageOfLocale(std::string_view locale);

// The locale that names the messages' language: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty, looked up through `getenv`; empty when none is.
std::string MessagesLocale(const std::function<const char*(const char*)>& getenv);

// The language of the process's environment (MessagesLocale of the real environment);
// English when no locale is set or it names no language.
SystemLanguage EnvironmentLanguage();

// "English", "ChineseTraditional", ... for messages and tests.
std::string_view NameOf(SystemLanguage language);

}  // namespace rt
