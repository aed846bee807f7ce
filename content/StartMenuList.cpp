/*
 * Makes the templates from which the start menu's car list is put together. A template holds a
 * name and a build function, so no object exists until that function is called with a scene and a
 * parent. For the three kinds with entries, the build function first makes a root panel carrying a
 * MyFish_3Item, then makes each entry and stores pointers to its widgets in that component. Sizes
 * come from kCarList, which keeps group widths and entry positions in step.
 */
#include "content/StartMenuList.hpp"

#include <string>

#include "content/StartMenuParts.hpp"
#include "menus/MyFish_3Item.hpp"
#include "platform/game_object.hpp"
#include "platform/widgets.hpp"

namespace content {
namespace {

using startmenu::Box;
using startmenu::Fill;
using startmenu::Label;
using startmenu::Panel;

const rt::Vec4 kLevelInk{0.16f, 0.18f, 0.24f, 1.0f};
const rt::Vec4 kLockShade{0.10f, 0.11f, 0.16f, 0.88f};
const rt::Vec4 kLockInk{1.0f, 0.84f, 0.30f, 1.0f};

// Carries one entry's widgets from MakeSlot to Wire. The pointers own nothing: the widgets belong
// to the scene objects they were added to.
struct Slot {
  rt::Button* button;
  rt::Text* level;
  rt::Image* lock;
  rt::Image* back;
};

// One entry: a press area with its background, its level number at the bottom and its lock
// badge in the top corner. `built` makes the entry's own 3D piece, which must be the button's
// first child (the last cars' copies, the trophy); the ordinary entries get theirs later.
template <class Built>
Slot MakeSlot(rt::Scene& scene, rt::GameObject& group, int k, const Box& box, float modelScale, Built built) {
  const std::string n = std::to_string(k);
  rt::GameObject& btn = Panel(scene, &group, "Btn_" + n, box);
  // At carScale 0.3 a car 192 long shows 57.6 long, within the 64 width of an ordinary entry.
  // Pieces already built to size use 1.
  btn.SetLocalScale(rt::Vec3(modelScale));  // scales the 3D piece only; rectangles are canvas units
  Fill(btn, {1.0f, 1.0f, 1.0f, 0.0f});      // the whole entry takes the press
  Slot s{};
  s.button = &btn.AddComponent<rt::Button>();
  // Runs before the panels below are made, which is what puts its piece first among the children.
  built(btn);
  const rt::Vec2 size = box.size;
  // Four units less each way leaves a 2-unit margin: a 64 by 104 entry gets a 60 by 100
  // background.
  rt::GameObject& back = Panel(scene, &btn, "BackImg_" + n, {{0.5f, 0.5f}, {0.0f, 0.0f}, size - rt::Vec2{4.0f, 4.0f}});
  s.back = &Fill(back, {1.0f, 1.0f, 1.0f, 1.0f}, 12.0f);
  rt::GameObject& level = Panel(scene, &btn, "LevelTxt_" + n, {{0.5f, 0.0f}, {0.0f, 15.0f}, {size.x - 8.0f, 26.0f}});
  s.level = &Label(level, "0", 22, kLevelInk);
  rt::GameObject& lock = Panel(scene, &btn, "LockImg_" + n, {{1.0f, 1.0f}, {-15.0f, -15.0f}, {26.0f, 26.0f}});
  s.lock = &Fill(lock, kLockShade, 13.0f);
  startmenu::IconLabel(scene, lock, "LockIcon", {{0.5f, 0.5f}, {0.0f, 0.0f}, {26.0f, 26.0f}}, Icon::Lock, 18, kLockInk);
  return s;
}

// Stores the slot in the k-th set of the component's fields. k must be 0, 1 or 2, as it indexes
// these arrays unchecked; sets that are not wired stay untouched.
void Wire(::MyFish_3Item& item, int k, const Slot& s) {
  rt::Button** buttons[] = {&item.Btn_0, &item.Btn_1, &item.Btn_2};
  rt::Text** levels[] = {&item.LevelTxt_0, &item.LevelTxt_1, &item.LevelTxt_2};
  rt::Image** locks[] = {&item.LockImg_0, &item.LockImg_1, &item.LockImg_2};
  rt::Image** backs[] = {&item.BackImg_0, &item.BackImg_1, &item.BackImg_2};
  *buttons[k] = s.button;
  *levels[k] = s.level;
  *locks[k] = s.lock;
  *backs[k] = s.back;
}

// Adding the component here is what lets the builders dereference GetComponent without a null
// check.
rt::GameObject& Group(rt::Scene& scene, rt::GameObject* parent, const char* name, rt::Vec2 size) {
  rt::GameObject& g = Panel(scene, parent, name, {{0.0f, 0.5f}, {0.0f, 0.0f}, size});
  g.AddComponent<::MyFish_3Item>();
  return g;
}

}  // namespace

rt::Template CarListGroupTemplate() {
  rt::Template t;
  t.name = "StartCarList_3Item";
  t.build = [](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
    const CarListSizes& z = kCarList;
    rt::GameObject& g = Group(scene, parent, "StartCarList_3Item", {3.0f * z.entry.x + z.groupPadding, z.entry.y});
    auto& item = *g.GetComponent<::MyFish_3Item>();
    for (int k = 0; k < 3; ++k) {
      // Half the padding goes before the first entry: with entries 64 wide and padding 6, the
      // centres lie at 35, 99 and 163 in a group 198 wide.
      const Box box{{0.0f, 0.5f}, {z.groupPadding * 0.5f + z.entry.x * (k + 0.5f), 0.0f}, z.entry};
      Wire(item, k, MakeSlot(scene, g, k, box, z.carScale, [](rt::GameObject&) {}));
    }
    return g;
  };
  return t;
}

rt::Template CarListLastCarsTemplate() {
  rt::Template t;
  t.name = "StartCarList_87_88";
  t.build = [](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
    const CarListSizes& z = kCarList;
    rt::GameObject& g =
        Group(scene, parent, "StartCarList_87_88", {2.0f * z.specialEntry.x + z.specialPadding, z.specialEntry.y});
    auto& item = *g.GetComponent<::MyFish_3Item>();
    for (int k = 0; k < 2; ++k) {
      // The level, 87 or 88, picks the car and its number, while the component is still indexed by
      // k, 0 or 1.
      const int level = 87 + k;
      const Box box{{0.0f, 0.5f}, {z.specialPadding * 0.5f + z.specialEntry.x * (k + 0.5f), 0.0f}, z.specialEntry};
      // Capturing by reference is sound because MakeSlot calls this before it returns and does not
      // keep it.
      const Slot s = MakeSlot(scene, g, k, box, 1.0f, [&](rt::GameObject& btn) {
        startmenu::DisplayCar(scene, btn, level, 118.0f, {0.0f, 2.0f, -100.0f}, rt::EulerDeg(14.0f, 140.0f, -12.5f));
      });
      s.level->text = std::to_string(level);
      Wire(item, k, s);
    }
    return g;
  };
  return t;
}

rt::Template CarListChampionTemplate() {
  rt::Template t;
  t.name = "StartCarList_Champion";
  t.build = [](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
    const CarListSizes& z = kCarList;
    rt::GameObject& g = Group(scene, parent, "StartCarList_Champion", z.championEntry);
    auto& item = *g.GetComponent<::MyFish_3Item>();
    const Box box{{0.5f, 0.5f}, {0.0f, 0.0f}, z.championEntry};
    const Slot s = MakeSlot(scene, g, 0, box, 1.0f, [&](rt::GameObject& btn) {
      startmenu::Trophy(scene, btn, "ChampionTrophy", 74.0f).SetLocalPose({0.0f, -34.0f, -100.0f}, rt::EulerDeg(12.0f, 20.0f, 0.0f));
    });
    // The card reads as the championship: a trophy icon and a flag either side of the cup.
    startmenu::IconLabel(scene, s.button->gameObject(), "ChampionIcon_L", {{0.5f, 0.5f}, {-150.0f, 8.0f}, {80.0f, 80.0f}},
                         Icon::EmojiEvents, 60, {0.95f, 0.70f, 0.12f, 1.0f});
    startmenu::IconLabel(scene, s.button->gameObject(), "ChampionIcon_R", {{0.5f, 0.5f}, {150.0f, 8.0f}, {80.0f, 80.0f}},
                         Icon::Flag, 60, {0.86f, 0.24f, 0.30f, 1.0f});
    // MakeSlot wrote "0" here; the emptied text is still wired, so the component's pointer is set.
    s.level->text.clear();  // the card speaks for itself
    Wire(item, 0, s);
    return g;
  };
  return t;
}

// The spacer is a bare panel, 12 by 104, without a MyFish_3Item, so code walking the list can't
// expect one on every child.
rt::Template CarListSpacerTemplate() {
  rt::Template t;
  t.name = "Blank_Split_Panel";
  t.build = [](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
    return Panel(scene, parent, "Blank_Split_Panel", {{0.0f, 0.5f}, {0.0f, 0.0f}, {kCarList.spacer, kCarList.entry.y}});
  };
  return t;
}

}  // namespace content
