#pragma once
// The icons the screens show, as glyphs of the Material icons font (a Text with the Icons
// face). Each name is the font's own; the value is its code point.
#include <cstdint>
#include <string>

namespace content {

enum class Icon : std::uint32_t {
  PlayArrow = 0xE037,
  Replay = 0xE042,
  Videocam = 0xE04B,
  AddCircle = 0xE147,
  Flag = 0xE153,
  MonetizationOn = 0xE263,
  KeyboardArrowDown = 0xE313,
  KeyboardArrowUp = 0xE316,
  PhotoCamera = 0xE412,
  Timer = 0xE425,
  DirectionsCar = 0xE531,
  LocalParking = 0xE54F,
  OndemandVideo = 0xE63A,
  Share = 0xE80D,
  ArrowBack = 0xE5C4,
  Cancel = 0xE5C9,
  ChevronLeft = 0xE5CB,
  ChevronRight = 0xE5CC,
  Close = 0xE5CD,
  ExpandLess = 0xE5CE,
  ExpandMore = 0xE5CF,
  Menu = 0xE5D2,
  Refresh = 0xE5D5,
  CheckCircle = 0xE86C,
  ExitToApp = 0xE879,
  Info = 0xE88E,
  Lock = 0xE897,
  Settings = 0xE8B8,
  ShoppingCart = 0xE8CC,
  Stars = 0xE8D0,
  ThumbUp = 0xE8DC,
  ZoomIn = 0xE8FF,
  ZoomOut = 0xE900,
  Star = 0xE838,
  MilitaryTech = 0xEA3F,
  EmojiEvents = 0xEA65,
};

// The icon as the UTF-8 text of a Text with the Icons face.
inline std::string IconText(Icon icon) {
  const auto c = static_cast<std::uint32_t>(icon);  // all in the Basic Multilingual Plane
  std::string s;
  s += static_cast<char>(0xE0 | (c >> 12));
  s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  s += static_cast<char>(0x80 | (c & 0x3F));
  return s;
}

}  // namespace content
