#include "menus/DisplayTextPanel.hpp"

#include "platform/game_object.hpp"

void DisplayTextPanel::DisplayTextPanelActive(std::int32_t) { gameObject().SetActive(true); }
void DisplayTextPanel::DisplayTextPanel_Close() { gameObject().SetActive(false); }
bool DisplayTextPanel::ActiveStateGet() const { return gameObject().activeSelf(); }
