#pragma once
// The menus the hub knows, each with the same shape: its own scene object, whether it is
// open, and the operation that closes it. The back key walks the list in its order.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class GameObject;
}

struct MenuEntry {
  std::string name;                // the menu's class, which is also its object's name
  rt::GameObject* object = nullptr;  // shown exactly while the menu is open
  bool backKeyCloses = false;      // the back key closes it
  std::function<bool()> isOpen;    // the menu's ActiveStateGet
  std::function<void()> close;     // the menu's own close operation
};

class MenuRegistry {
 public:
  void Add(MenuEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<MenuEntry>& entries() const { return entries_; }
  // The entry of this name, or nullptr.
  const MenuEntry* Find(const std::string& name) const;
  // Closes every open menu the back key closes, in list order; true when one was open.
  bool CloseOpenBackKeyMenus() const;
  // The names of the menus open now, in list order.
  std::vector<std::string> OpenNames() const;

 private:
  std::vector<MenuEntry> entries_;
};
