#include "menus/UI_Control.hpp"

void UI_Control::MainMenuDisppearBtn_Onclick() {}
void UI_Control::MainMenuAppearBtn_Onclick() {}
void UI_Control::EscapeKeyDown() { ++escapeKeyDowns; }
bool UI_Control::MenuActiveCheckAndClose() { return false; }
// The leaderboard comes with the sharing and leaderboard screens.
void UI_Control::PlayGameLeaderBoard_ScoreUpdate(std::int32_t) {}
