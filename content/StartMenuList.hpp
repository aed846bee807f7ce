#pragma once
// The templates of the start menu's car list: a group of three entries, the group of the two
// last cars (their copies built in), the championship entry (its trophy built in) and the
// spacer between groups; with the sizes the list is laid out with.
#include "platform/math.hpp"
#include "platform/scene.hpp"

namespace content {

struct CarListSizes {
  // An ordinary entry: a third of a group, canvas units.
  rt::Vec2 entry{64.0f, 104.0f};
  float groupPadding = 6.0f;  // canvas units around the three entries of a group
  // The entries of the last two cars, and the championship card.
  rt::Vec2 specialEntry{160.0f, 104.0f};
  float specialPadding = 10.0f;
  rt::Vec2 championEntry{650.0f, 104.0f};
  float spacer = 12.0f;  // width of the gap between groups
  // An entry's car copy is posed for an entry three times as large (a car 192 long); its
  // button shows it at this scale.
  float carScale = 0.3f;
  // The list's height, with the entries centred in it.
  float height = 116.0f;
};
inline constexpr CarListSizes kCarList{};

rt::Template CarListGroupTemplate();
rt::Template CarListLastCarsTemplate();
rt::Template CarListChampionTemplate();
rt::Template CarListSpacerTemplate();

}  // namespace content
