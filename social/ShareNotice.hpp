#pragma once
// A short notice near the top of the screen that says what became of a share or a saved
// picture ("The store link is on the clipboard", where a picture went). It hides itself.
#include <string>

#include "platform/component.hpp"

namespace rt {
class Text;
}

class ShareNotice : public rt::Component {
 public:
  rt::Text* NoticeText = nullptr;  // set with the scene
  float leftTime = 0.0f;           // seconds the notice stays up

  static constexpr float kShownSeconds = 4.0f;

  // Shows `text` for kShownSeconds (a newer notice replaces an older one).
  void Show(std::string text);
  void Close();
  bool ActiveStateGet() const;
  void Update() override;
};
