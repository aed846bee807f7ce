/*
 * Shows a coin amount as digit sprites at a fixed height over a point of the road. SetActive
 * splits the value into digits, gives each place its sprite from the most significant on, and
 * hides the places left over.
 */
#include "run/GameCarCoin_Object.hpp"

#include "platform/game_object.hpp"
#include "platform/widgets.hpp"

void GameCarCoin_Object::Awake() {
  // Room for every digit of an int32, so showing a value never allocates.
  NumStringList.reserve(10);
}

void GameCarCoin_Object::SetActive(rt::Vec3 position, int coinValue) {
  gameObject().SetPosition({position.x, 5.5f, position.z});
  NumStringList.clear();
  int digits[10];
  int n = 0;
  // Digits come out lowest first, 250 as 0, 5, 2, and are then pushed back in reverse. Zero or a
  // negative value gives none, so every place is hidden.
  for (int v = coinValue; v > 0; v /= 10) digits[n++] = v % 10;
  while (n > 0) NumStringList.push_back(digits[--n]);
  for (std::size_t place = 0; place < NumObject_List.size(); ++place) {
    if (place < NumStringList.size()) {
      NumSpriteRenderer_List[place]->sprite = NumSprite_List[NumStringList[place]];
      NumObject_List[place]->SetActive(true);
    } else {
      NumObject_List[place]->SetActive(false);
    }
  }
  gameObject().SetActive(true);
}

void GameCarCoin_Object::SetActive_False() { gameObject().SetActive(false); }
