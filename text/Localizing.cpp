/*
 * Applies one language to the game's labels: a device language is mapped to a text table, then
 * each known label name is matched against the widgets registered under it and the words and font
 * sizes are copied in. Registration has to come first, because a pass only reaches the widgets
 * already in the list; one added later keeps its own text until a language is applied again. The
 * language and the two progress notices are static, so all instances share them, while the widget
 * list belongs to each component.
 */
#include "text/Localizing.hpp"

#include <stdexcept>

#include "platform/device.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

namespace {
using text::TextKey;

// A text with two labels is written to both, in this order.
constexpr Localizing::Target kTargets[] = {
    {TextKey::BoastLabel, "Picture_Menu.BoastText"},
    {TextKey::BoastLabel, "Boast_Menu.BoastText"},
    {TextKey::CloseLabel, "Picture_Menu.CloseText"},
    {TextKey::CloseLabel, "Boast_Menu.ClostText"},
    {TextKey::AdQuestion, "Reward_Menu.CoinAskText"},
    {TextKey::YesLabel, "Finish_Menu.FinishYesText"},
    {TextKey::YesLabel, "Reward_Menu.CoinRewardYesText"},
    {TextKey::NoLabel, "Finish_Menu.FinishCloseText"},
    {TextKey::NoLabel, "Reward_Menu.CoinRewardCloseText"},
    {TextKey::ReviewRequest, "Reward_Menu.ReviewAskText"},
    {TextKey::ConfirmLabel, "Reward_Menu.ReviewRewardYesText"},
    {TextKey::QuitQuestion, "Finish_Menu.FinishAskText"},
    {TextKey::SaveLabel, "Option_Menu.CloudSaveText"},
    {TextKey::SaveLabel, "Picture_Menu.SaveText"},
    {TextKey::LoadLabel, "Option_Menu.CloudLoadText"},
    {TextKey::CloudNotice, "Option_Menu.CloudNoticeText"},
    {TextKey::PromotionLine, "Finish_Menu.Recommend_Text"},
    {TextKey::SlowDownButton, "MainMenu_SlowDownBtn_Text"},
    {TextKey::FreeBayButton, "MainMenu_ParkingAreaBtn_Text"},
    {TextKey::ContinueByVideo, "Game_Continue_Menu.WatchAD_for_Continue_Text"},
    {TextKey::TripleByVideo, "Game_Result_Menu.WatchAD_for_X3_Text"},
};

// The match is exact, so the spelling in the table is the one to register with:
// "Boast_Menu.ClostText" is accepted and "Boast_Menu.CloseText" is not.
bool KnownTarget(std::string_view name) {
  for (const Localizing::Target& t : kTargets)
    if (t.name == name) return true;
  return false;
}
}  // namespace

rt::SystemLanguage Localizing::GameLanguage = rt::SystemLanguage::English;
std::string Localizing::saveIngText;
std::string Localizing::loadIngText;

// Registered widgets are not touched here, and texts already written to them stay.
void Localizing::ResetStaticFields() {
  GameLanguage = rt::SystemLanguage::English;
  saveIngText.clear();
  loadIngText.clear();
}

std::span<const Localizing::Target> Localizing::Targets() { return kTargets; }

void Localizing::Register(std::string_view target, rt::Text& label) {
  // Checked before anything is stored, so a rejected name leaves the list unchanged.
  if (!KnownTarget(target)) throw std::invalid_argument("no localised label is called " + std::string(target));
  // Only the pointer is kept, so the widget must stay alive for as long as a language may be
  // applied or Labels() used. Duplicates are not filtered.
  labels_.push_back({std::string(target), &label});
}

std::vector<rt::Text*> Localizing::Labels(std::string_view target) const {
  std::vector<rt::Text*> out;
  for (const Registered& r : labels_)
    if (r.target == target) out.push_back(r.label);
  return out;
}

text::Language Localizing::TableLanguageOf(rt::SystemLanguage systemLanguage) {
  switch (systemLanguage) {
    case rt::SystemLanguage::Chinese:
    case rt::SystemLanguage::ChineseSimplified:
    case rt::SystemLanguage::ChineseTraditional: return text::Language::Chinese;
    case rt::SystemLanguage::French: return text::Language::French;
    case rt::SystemLanguage::German: return text::Language::German;
    case rt::SystemLanguage::Japanese: return text::Language::Japanese;
    case rt::SystemLanguage::Korean: return text::Language::Korean;
    case rt::SystemLanguage::Russian: return text::Language::Russian;
    default: return text::Language::English;
  }
}

void Localizing::LanguageSet() { LanguageSetByCode(scene().device().systemLanguage()); }

void Localizing::LanguageSetByCode(rt::SystemLanguage systemLanguage) {
  // The language is stored unmapped; the options menu maps it again with TableLanguageOf when it
  // needs the table.
  GameLanguage = systemLanguage;
  const text::Language table = TableLanguageOf(systemLanguage);
  for (const Target& t : kTargets) {
    const std::string_view words = text::TextOf(table, t.key);
    for (const Registered& r : labels_)
      if (r.target == t.name) r.label->text = std::string(words);
  }
  // The cloud panel reads these only when it is set to state 11 or 12, so they are stored instead
  // of written to a widget.
  saveIngText = std::string(text::TextOf(table, TextKey::SavingNotice));
  loadIngText = std::string(text::TextOf(table, TextKey::LoadingNotice));
  // Only the listed sizes change; a size an earlier language changed stays as it was.
  for (const text::FontSizeOverride& o : text::FontSizeOverrides()) {
    // Sizes are absolute, not scaled: German after French takes Option_Menu.CloudSaveText from 20
    // to 25, while English after French leaves it at 20.
    if (o.language != table) continue;
    for (const Registered& r : labels_)
      if (r.target == o.widget) r.label->fontSize = o.size;
  }
}
