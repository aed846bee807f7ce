#include "text/Option_Menu.hpp"

#include "platform/game_object.hpp"

// The options screen arrives with the cloud save; until then nothing opens it.
void Option_Menu::Option_Menu_Open() {}
void Option_Menu::Option_Menu_Close() { gameObject().SetActive(false); }
bool Option_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
bool Option_Menu::CloudInfoImgActiveStateGet() const { return false; }
