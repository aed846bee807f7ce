#include "catalogue/FishObject.hpp"

// The coin purse and the car pool arrive with the car catalogue; until then both are empty.
void FishObject::FishCoinUI_Set() {}
void FishObject::Side_Cars_List_Set() {}
