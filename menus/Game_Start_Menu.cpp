#include "menus/Game_Start_Menu.hpp"

#include "platform/game_object.hpp"

void Game_Start_Menu::FirstSetting() {}
void Game_Start_Menu::Game_Start_Menu_SetActive(bool) { gameObject().SetActive(true); }
void Game_Start_Menu::Splash_Start_Menu_SetActive() { gameObject().SetActive(true); }
void Game_Start_Menu::SetActiveFalse() { gameObject().SetActive(false); }
bool Game_Start_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
