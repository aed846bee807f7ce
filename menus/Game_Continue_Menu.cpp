#include "menus/Game_Continue_Menu.hpp"

#include "platform/game_object.hpp"

// The offer's screen arrives with the menus; for now opening it shows its object, which is
// how the driver of headless runs sees a run end.
void Game_Continue_Menu::Game_Continue_Menu_SetActive() { gameObject().SetActive(true); }
