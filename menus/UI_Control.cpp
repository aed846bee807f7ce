#include "menus/UI_Control.hpp"

// The menus arrive with the menu hub; until then the bar has nothing to show.
void UI_Control::MainMenuDisppearBtn_Onclick() {}
void UI_Control::MainMenuAppearBtn_Onclick() {}
