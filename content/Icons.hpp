#pragma once
// The icons the screens show, as glyphs of the Material icons font (a Text with the Icons
// face). Each name is the font's own; the value is its code point.
#include <cstdint>
#include <string>
#include <string_view>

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
  EmojiEvents = 0xEA23,
  MusicNote = 0xE405,
  MusicOff = 0xE440,
  VolumeUp = 0xE050,
  VolumeOff = 0xE04F,
  Leaderboard = 0xF20C,
  CloudUpload = 0xE2C3,
  CloudDownload = 0xE2C0,
  Redeem = 0xE8B1,
  Photo = 0xE410,
};

// The font's own name of an icon ("play_arrow"), for dumps and checks; empty for a value
// that is no icon. Every icon must have its name here: a missing case fails to compile.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr std::string_view IconName(Icon icon) {
  switch (icon) {
    case Icon::PlayArrow: return "play_arrow";
    case Icon::Replay: return "replay";
    case Icon::Videocam: return "videocam";
    case Icon::AddCircle: return "add_circle";
    case Icon::Flag: return "flag";
    case Icon::MonetizationOn: return "monetization_on";
    case Icon::KeyboardArrowDown: return "keyboard_arrow_down";
    case Icon::KeyboardArrowUp: return "keyboard_arrow_up";
    case Icon::PhotoCamera: return "photo_camera";
    case Icon::Timer: return "timer";
    case Icon::DirectionsCar: return "directions_car";
    case Icon::LocalParking: return "local_parking";
    case Icon::OndemandVideo: return "ondemand_video";
    case Icon::Share: return "share";
    case Icon::ArrowBack: return "arrow_back";
    case Icon::Cancel: return "cancel";
    case Icon::ChevronLeft: return "chevron_left";
    case Icon::ChevronRight: return "chevron_right";
    case Icon::Close: return "close";
    case Icon::ExpandLess: return "expand_less";
    case Icon::ExpandMore: return "expand_more";
    case Icon::Menu: return "menu";
    case Icon::Refresh: return "refresh";
    case Icon::CheckCircle: return "check_circle";
    case Icon::ExitToApp: return "exit_to_app";
    case Icon::Info: return "info";
    case Icon::Lock: return "lock";
    case Icon::Settings: return "settings";
    case Icon::ShoppingCart: return "shopping_cart";
    case Icon::Stars: return "stars";
    case Icon::ThumbUp: return "thumb_up";
    case Icon::ZoomIn: return "zoom_in";
    case Icon::ZoomOut: return "zoom_out";
    case Icon::Star: return "star";
    case Icon::MilitaryTech: return "military_tech";
    case Icon::EmojiEvents: return "emoji_events";
    case Icon::MusicNote: return "music_note";
    case Icon::MusicOff: return "music_off";
    case Icon::VolumeUp: return "volume_up";
    case Icon::VolumeOff: return "volume_off";
    case Icon::Leaderboard: return "leaderboard";
    case Icon::CloudUpload: return "cloud_upload";
    case Icon::CloudDownload: return "cloud_download";
    case Icon::Redeem: return "redeem";
    case Icon::Photo: return "photo";
  }
  return {};
}
#pragma GCC diagnostic pop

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
