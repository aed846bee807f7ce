#include "menus/Reward_Menu.hpp"

// The reward offers arrive with their own screen; until then none opens.
void Reward_Menu::Reward_SetActive(bool) {}
void Reward_Menu::ColseBtn_OnClick() {}
bool Reward_Menu::ActiveStateGet() const { return false; }
