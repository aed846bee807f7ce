#include "social/Boast_Menu.hpp"

// The boast panel's screen arrives with the sharing screens; until then it never opens.
void Boast_Menu::FishSetAndActive(std::int32_t) {}
void Boast_Menu::ColseBtn_OnClick() {}
bool Boast_Menu::ActiveStateGet() const { return false; }
