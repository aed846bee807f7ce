#include "menus/Finish_Menu.hpp"

#include "platform/game_object.hpp"

void Finish_Menu::Finish_Menu_SetActive() { gameObject().SetActive(true); }
void Finish_Menu::Finish_Menu_Close() { gameObject().SetActive(false); }
bool Finish_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
