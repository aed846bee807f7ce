#pragma once
// The exit confirmation, with a promotion line for another of the maker's games.
#include "platform/component.hpp"

class Finish_Menu : public rt::Component {
 public:
  void Finish_Menu_SetActive();
  void Finish_Menu_Close();
  bool ActiveStateGet() const;
};
