#include "social/Picture_Menu.hpp"

// The picture panel arrives with the sharing screens; until then it is never open.
void Picture_Menu::Picture_Menu_Close() {}
bool Picture_Menu::ActiveStateGet() const { return false; }
