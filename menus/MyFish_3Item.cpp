/*
 * Puts a level number on one of a group's three labels; a null label is skipped.
 */
#include "menus/MyFish_3Item.hpp"

#include <string>

#include "platform/widgets.hpp"

void MyFish_3Item::LevelTextSet(int index, std::int32_t level) {
  rt::Text* text = index == 0 ? LevelTxt_0 : index == 1 ? LevelTxt_1 : LevelTxt_2;
  if (text) text->text = std::to_string(level);
}
