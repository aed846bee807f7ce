/*
 * Shows and hides the exit confirmation, quits the app after a save, and opens the store page of a
 * recommended product. A recommendation click looks its key up in a small table of configured ids,
 * and a key that yields no link does nothing.
 */
#include "menus/Finish_Menu.hpp"

#include "boot/Data.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

// The recommended products' store identifiers come from the build's configuration; an empty
// one opens nothing.
#ifndef LUNAMERE_RECOMMEND_0
#define LUNAMERE_RECOMMEND_0 ""
#endif
#ifndef LUNAMERE_RECOMMEND_1
#define LUNAMERE_RECOMMEND_1 ""
#endif
#ifndef LUNAMERE_RECOMMEND_2
#define LUNAMERE_RECOMMEND_2 ""
#endif
#ifndef LUNAMERE_RECOMMEND_10
#define LUNAMERE_RECOMMEND_10 ""
#endif
#ifndef LUNAMERE_RECOMMEND_50
#define LUNAMERE_RECOMMEND_50 ""
#endif

namespace {
struct Recommended {
  std::int32_t key;
  const char* productId;
};
constexpr Recommended kRecommended[] = {
    {0, LUNAMERE_RECOMMEND_0}, {1, LUNAMERE_RECOMMEND_1},   {2, LUNAMERE_RECOMMEND_2},
    {10, LUNAMERE_RECOMMEND_10}, {50, LUNAMERE_RECOMMEND_50},
};
// A link that opens a product's page in the store app.
constexpr const char* kStoreAppLink = "market://details?id=";
}  // namespace

std::string Finish_Menu::RecommendLink(std::int32_t index) {
  // The keys have gaps (10 is the fourth entry), so the table is searched, not indexed. An empty
  // id gives an empty string instead of the bare link prefix, which lets the caller test for
  // emptiness.
  for (const Recommended& r : kRecommended)
    if (r.key == index) return *r.productId ? std::string(kStoreAppLink) + r.productId : std::string();
  return {};
}

void Finish_Menu::Finish_Menu_SetActive() {
  gameObject().SetActive(true);
  // The pop is optional: without a panel or an animation the menu still opens.
  if (Finish_Panel)
    if (auto* pop = Finish_Panel->GetComponent<rt::Animation>()) pop->Play();
}

void Finish_Menu::FinishYesBtn_OnClick() {
  // The save has to come before the flag, because the quit hook will not save this progress
  // afterwards.
  DataControl->DataSaveCheckAndCommand();
  Data::FinishSavedCheck = true;  // the quit hook then saves nothing more
  scene().device().Quit();
}

void Finish_Menu::Finish_Menu_Close() { gameObject().SetActive(false); }

void Finish_Menu::Recommend_Btn_OnClick(std::int32_t index) {
  const std::string link = RecommendLink(index);
  if (!link.empty()) scene().device().OpenLink(link);
}

bool Finish_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
