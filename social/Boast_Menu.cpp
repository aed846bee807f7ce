#include "social/Boast_Menu.hpp"

#include "platform/game_object.hpp"

// The boast panel's screen arrives with the sharing screens; until then nothing opens it.
void Boast_Menu::FishSetAndActive(std::int32_t) {}
void Boast_Menu::ColseBtn_OnClick() { gameObject().SetActive(false); }
bool Boast_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
