#include "social/Picture_Menu.hpp"

#include "platform/game_object.hpp"

// The picture panel arrives with the sharing screens; until then nothing opens it.
void Picture_Menu::Picture_Menu_OpenWithScreenShot() {}
void Picture_Menu::Picture_Menu_Close() { gameObject().SetActive(false); }
bool Picture_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
