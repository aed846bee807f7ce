/*
 * Answers lookups and back-key presses by walking the entries in the order they were added.
 */
#include "menus/MenuRegistry.hpp"

const MenuEntry* MenuRegistry::Find(const std::string& name) const {
  for (const MenuEntry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool MenuRegistry::CloseOpenBackKeyMenus() const {
  // Each step stands alone: one press closes every open menu at once.
  bool closed = false;
  for (const MenuEntry& e : entries_) {
    // backKeyCloses is tested first, so isOpen is not called for entries the back key ignores.
    if (!e.backKeyCloses || !e.isOpen()) continue;
    e.close();
    closed = true;
  }
  return closed;
}

std::vector<std::string> MenuRegistry::OpenNames() const {
  std::vector<std::string> names;
  for (const MenuEntry& e : entries_)
    if (e.isOpen()) names.push_back(e.name);
  return names;
}
