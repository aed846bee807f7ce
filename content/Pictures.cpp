/*
 * Turns pictures into sprites, and names or sprites back into pictures. A sprite carries both
 * number and name, so the way back tries the number first and then searches the current names
 * before the older ones. Untinted sprites come from one shared table built on first use, while
 * each tinted request makes a new sprite.
 */
#include "content/Pictures.hpp"

#include <array>
#include <string>

namespace content {

namespace {

// Names sprites were made with before the pictures were numbered.
struct OlderName {
  std::string_view name;
  Picture picture;
};
constexpr OlderName kOlderNames[] = {
    {"CoinMany", Picture::RewardCoins},
    {"RubyMany", Picture::RewardRuby},
    {"DiamondMany", Picture::RewardDiamond},
};

std::shared_ptr<const rt::Sprite> MakeSprite(Picture p, rt::Vec4 tint) {
  return std::make_shared<const rt::Sprite>(rt::Sprite{std::string(PictureName(p)), tint, static_cast<int>(p)});
}

}  // namespace

std::optional<Picture> PictureNamed(std::string_view name) {
  for (int i = 0; i < kPictureCount; ++i)
    if (PictureName(static_cast<Picture>(i)) == name) return static_cast<Picture>(i);
  for (const OlderName& o : kOlderNames)
    if (o.name == name) return o.picture;
  return std::nullopt;
}

std::optional<Picture> PictureOf(const rt::Sprite& sprite) {
  // The range check comes before the cast, so an id outside the enumeration leads to the name
  // search.
  if (sprite.id >= 0 && sprite.id < kPictureCount) return static_cast<Picture>(sprite.id);
  return PictureNamed(sprite.name);
}

std::shared_ptr<const rt::Sprite> PictureSprite(Picture p) {
  static const std::array<std::shared_ptr<const rt::Sprite>, kPictureCount> shared = [] {
    std::array<std::shared_ptr<const rt::Sprite>, kPictureCount> a;
    for (int i = 0; i < kPictureCount; ++i) a[i] = MakeSprite(static_cast<Picture>(i), rt::Vec4{1.0f});
    return a;
  }();
  const int i = static_cast<int>(p);
  // A value out of range gets the white square, so the result is never null.
  return i >= 0 && i < kPictureCount ? shared[i] : shared[static_cast<int>(Picture::White)];
}

std::shared_ptr<const rt::Sprite> PictureSprite(Picture p, rt::Vec4 tint) { return MakeSprite(p, tint); }

}  // namespace content
