#pragma once
// The car catalogue and its pools, and the coin purse and run counter displays.
#include "platform/component.hpp"

class MainCamera;

class FishObject : public rt::Component {
 public:
  ::MainCamera* MainCamera = nullptr;

  // Refreshes the coin purse display from the balance.
  void FishCoinUI_Set();
  // Builds the pool of parked cars, every car hidden, and tells the run controller its size.
  void Side_Cars_List_Set();
};
