#pragma once
// Writes the game's fixed interface texts in the device language: once at start-up the menu
// hub asks for the device language, and the table of that language is written into every
// label registered here, with the language's label-size changes. The language and the two
// cloud progress notices stay readable for the rest of the program.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/locale.hpp"
#include "text/LanguageTables.hpp"

namespace rt {
class Text;
}  // namespace rt

class Localizing : public rt::Component {
 public:
  // A label the table writes: its name as "Menu.Label" (the menu's object, then the label's
  // field), or the start menu's item labels "MainMenu_SlowDownBtn_Text" and
  // "MainMenu_ParkingAreaBtn_Text"; and the key of the text it shows.
  struct Target {
    text::TextKey key;
    std::string_view name;
  };
  // Every label, in the order the texts are written. The saving and loading notices are not
  // labels: they are kept in saveIngText and loadIngText.
  static std::span<const Target> Targets();

  // Scene set-up: `label` is (one of) the widget(s) showing `target`. A screen shown in two
  // layouts registers both copies. Throws std::invalid_argument for a name Targets() lacks.
  void Register(std::string_view target, rt::Text& label);
  // The widgets registered for `target`, in registration order.
  std::vector<rt::Text*> Labels(std::string_view target) const;

  // Start-up, once (from the menu hub): the device's language applied.
  void LanguageSet();
  // Applies the table chosen for `systemLanguage` (any language; those without a table of
  // their own get English) and its label-size changes; remembers the language as given.
  void LanguageSetByCode(rt::SystemLanguage systemLanguage);

  // The table a device language is shown with.
  static text::Language TableLanguageOf(rt::SystemLanguage systemLanguage);

  // ---- Process-wide, read by the options menu and the cloud save ----
  // The device language exactly as last applied (a Spanish device keeps Spanish here).
  static rt::SystemLanguage GameLanguage;
  // The cloud information panel's notices while a save or a load is under way; empty until
  // a language is applied.
  static std::string saveIngText;
  static std::string loadIngText;
  // Back to the program-start values (a new scene is a new program).
  static void ResetStaticFields();

 private:
  struct Registered {
    std::string target;
    rt::Text* label;
  };
  std::vector<Registered> labels_;
};
