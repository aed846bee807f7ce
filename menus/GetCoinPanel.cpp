#include "menus/GetCoinPanel.hpp"

void GetCoinPanel::GetCoinPanel_SetActive(bool, std::int32_t) {}
