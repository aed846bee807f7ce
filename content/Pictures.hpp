#pragma once
// The pictures (sprites) the interface and the road show, named by an enumeration. The
// renderer paints every value — drawn from shapes, or a glyph of the icon font — so no
// picture can be missing, and no picture needs an image file. Sprites carry the picture's
// number and its name (for dumps and tests).
#include <memory>
#include <optional>
#include <string_view>

#include "content/Icons.hpp"
#include "platform/widgets.hpp"

namespace content {

enum class Picture : int {
  White,  // a plain white square, tinted by its widget: panels, backs, buttons
  Digit0,  // Digit0..Digit9: white digits ringed in dark ink, tinted (coins over the road)
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  CoinIcon,       // one gold coin (the coin purse)
  RewardCoins,    // a pile of coins (the smallest reward marker)
  RewardRuby,     // a cut ruby (the middle reward marker)
  RewardDiamond,  // a brilliant (the largest reward marker)
  Bar,            // a white pill, stretched along a bar
  RoundCover,     // a white disc
  SpeedDownIcon,  // the slow-down item: a blue disc with two chevrons pointing down
  LineBlankIcon,  // the free-bay item: a green disc with a parking sign
  // Glyphs of the icon font as pictures: white, tinted by their widget.
  LockIcon,
  StarIcon,
  TrophyIcon,
  CarIcon,
  VideoIcon,
  CheckIcon,
  CloseIcon,
  SettingsIcon,
  MusicOnIcon,   // the music switch, on and off
  MusicOffIcon,
  SoundOnIcon,   // the sound switch, on and off
  SoundOffIcon,
};

// What content says of a picture: its name, and the icon glyph it is drawn as (none for a
// painted picture).
struct PictureInfo {
  std::string_view name;
  std::optional<Icon> glyph;
};

// Every picture must have its row here: a missing case fails to compile.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr PictureInfo InfoOf(Picture p) {
  switch (p) {
    case Picture::White: return {"white", {}};
    case Picture::Digit0: return {"digit_0", {}};
    case Picture::Digit1: return {"digit_1", {}};
    case Picture::Digit2: return {"digit_2", {}};
    case Picture::Digit3: return {"digit_3", {}};
    case Picture::Digit4: return {"digit_4", {}};
    case Picture::Digit5: return {"digit_5", {}};
    case Picture::Digit6: return {"digit_6", {}};
    case Picture::Digit7: return {"digit_7", {}};
    case Picture::Digit8: return {"digit_8", {}};
    case Picture::Digit9: return {"digit_9", {}};
    case Picture::CoinIcon: return {"icon_coin", {}};
    case Picture::RewardCoins: return {"reward_coins", {}};
    case Picture::RewardRuby: return {"reward_ruby", {}};
    case Picture::RewardDiamond: return {"reward_diamond", {}};
    case Picture::Bar: return {"bar", {}};
    case Picture::RoundCover: return {"round_cover", {}};
    case Picture::SpeedDownIcon: return {"icon_speed_down", {}};
    case Picture::LineBlankIcon: return {"icon_line_blank", {}};
    case Picture::LockIcon: return {"icon_lock", Icon::Lock};
    case Picture::StarIcon: return {"icon_star", Icon::Star};
    case Picture::TrophyIcon: return {"icon_trophy", Icon::EmojiEvents};
    case Picture::CarIcon: return {"icon_car", Icon::DirectionsCar};
    case Picture::VideoIcon: return {"icon_video", Icon::OndemandVideo};
    case Picture::CheckIcon: return {"icon_check", Icon::CheckCircle};
    case Picture::CloseIcon: return {"icon_close", Icon::Close};
    case Picture::SettingsIcon: return {"icon_settings", Icon::Settings};
    case Picture::MusicOnIcon: return {"icon_music_on", Icon::MusicNote};
    case Picture::MusicOffIcon: return {"icon_music_off", Icon::MusicOff};
    case Picture::SoundOnIcon: return {"icon_sound_on", Icon::VolumeUp};
    case Picture::SoundOffIcon: return {"icon_sound_off", Icon::VolumeOff};
  }
  return {};
}
#pragma GCC diagnostic pop

// The pictures are numbered 0, 1, 2 … without gaps; this many of them.
constexpr int CountPictures() {
  int n = 0;
  while (!InfoOf(static_cast<Picture>(n)).name.empty()) ++n;
  return n;
}
inline constexpr int kPictureCount = CountPictures();

constexpr std::string_view PictureName(Picture p) { return InfoOf(p).name; }
// The digit picture of 0..9.
constexpr Picture DigitPicture(int digit) { return static_cast<Picture>(static_cast<int>(Picture::Digit0) + digit); }

// The picture named `name`: its own name, or an older name of it ("CoinMany" for the coin
// pile); none for an unknown name.
std::optional<Picture> PictureNamed(std::string_view name);
// The picture a sprite shows: by its number, else by its name; none when neither names one.
std::optional<Picture> PictureOf(const rt::Sprite& sprite);

// The one shared sprite of a picture, untinted (white): what widgets point at.
std::shared_ptr<const rt::Sprite> PictureSprite(Picture p);
// A sprite of a picture with a tint of its own.
std::shared_ptr<const rt::Sprite> PictureSprite(Picture p, rt::Vec4 tint);

}  // namespace content
