#include "menus/Game_Result_Menu.hpp"

#include "platform/game_object.hpp"

void Game_Result_Menu::Game_Result_Menu_SetActive(std::int32_t) { gameObject().SetActive(true); }
void Game_Result_Menu::GetCoinPanel_Open(bool) { gameObject().SetActive(false); }
void Game_Result_Menu::SetActiveFalse() { gameObject().SetActive(false); }
