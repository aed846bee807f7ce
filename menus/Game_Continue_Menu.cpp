#include "menus/Game_Continue_Menu.hpp"

#include "platform/game_object.hpp"

void Game_Continue_Menu::Game_Continue_Menu_SetActive() { gameObject().SetActive(true); }
void Game_Continue_Menu::Continue_Command() { gameObject().SetActive(false); }
void Game_Continue_Menu::SetActiveFalse() { gameObject().SetActive(false); }
