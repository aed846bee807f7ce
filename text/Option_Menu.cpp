#include "text/Option_Menu.hpp"

// The options screen arrives with the cloud save; until then it is never open.
void Option_Menu::Option_Menu_Close() {}
bool Option_Menu::ActiveStateGet() const { return false; }
bool Option_Menu::CloudInfoImgActiveStateGet() const { return false; }
