#pragma once
// The exit confirmation, with a promotion line for another of the maker's games.
#include <cstdint>
#include <string>

#include "platform/component.hpp"

namespace rt {
class GameObject;
class Text;
}  // namespace rt
class Data;

class Finish_Menu : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::Data* DataControl = nullptr;
  rt::Text* FinishAskText = nullptr;    // the question
  rt::Text* FinishYesText = nullptr;    // the quit button's label
  rt::Text* FinishCloseText = nullptr;  // the stay button's label
  rt::Text* Recommend_Text = nullptr;   // the promotion line
  rt::GameObject* Finish_Panel = nullptr;  // the panel that pops in

  // The store-app page of a recommended product, keyed 0, 1, 2, 10 and 50 (2 is the one the
  // promotion line names); empty for any other key or a product left unconfigured.
  static std::string RecommendLink(std::int32_t index);

  void Finish_Menu_SetActive();
  // Saves the profile for good, then quits the app.
  void FinishYesBtn_OnClick();
  void Finish_Menu_Close();
  void Recommend_Btn_OnClick(std::int32_t index);
  bool ActiveStateGet() const;
};
