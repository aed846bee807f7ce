#include "menus/Reward_Menu.hpp"

#include "platform/game_object.hpp"

// The reward offers arrive with their own screen; until then nothing opens one.
void Reward_Menu::Reward_SetActive(bool) {}
void Reward_Menu::ColseBtn_OnClick() { gameObject().SetActive(false); }
bool Reward_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
