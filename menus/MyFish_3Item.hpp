#pragma once
// A group of up to three entries of the start menu's car list. Each slot has its button, its
// level text, its lock image and its background.
#include <cstdint>

#include "platform/component.hpp"

namespace rt {
class Button;
class Image;
class Text;
}  // namespace rt

class MyFish_3Item : public rt::Component {
 public:
  rt::Button* Btn_0 = nullptr;
  rt::Button* Btn_1 = nullptr;
  rt::Button* Btn_2 = nullptr;
  rt::Text* LevelTxt_0 = nullptr;
  rt::Text* LevelTxt_1 = nullptr;
  rt::Text* LevelTxt_2 = nullptr;
  rt::Image* LockImg_0 = nullptr;
  rt::Image* LockImg_1 = nullptr;
  rt::Image* LockImg_2 = nullptr;
  rt::Image* BackImg_0 = nullptr;
  rt::Image* BackImg_1 = nullptr;
  rt::Image* BackImg_2 = nullptr;

  // Writes `level` in decimal into slot `index`'s text (0, 1, and 2 for any other index).
  void LevelTextSet(int index, std::int32_t level);
};
