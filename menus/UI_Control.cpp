#include "menus/UI_Control.hpp"

// The menus arrive with the menu hub; until then the bar has nothing to show and the back
// key is only counted.
void UI_Control::MainMenuDisppearBtn_Onclick() {}
void UI_Control::MainMenuAppearBtn_Onclick() {}
void UI_Control::EscapeKeyDown() { ++escapeKeyDowns; }
