#pragma once
// The picture panel: the last screenshot, with buttons to share it, keep it in the picture
// folder, and close the panel.
#include "platform/component.hpp"

namespace rt {
class Image;
class Text;
}  // namespace rt
class UI_Control;

class Picture_Menu : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::UI_Control* UI_Control = nullptr;
  rt::Image* PictureImage = nullptr;  // shows the capture
  rt::Text* BoastText = nullptr;      // button labels
  rt::Text* SaveText = nullptr;
  rt::Text* CloseText = nullptr;

  // The picture button: button cue, then a screenshot; the panel opens when it is ready.
  void Picture_Menu_OpenWithScreenShot();
  void Picture_Menu_ActiveTrue();
  // Shares the picture already written (no new screenshot).
  void BoastBtnOnClick();
  // Keeps a copy of the current screenshot in the picture folder under a time-stamped name
  // and says where; nothing without a screenshot.
  void SaveBtnOnClick();
  void Picture_Menu_Close();
  bool ActiveStateGet() const;
};
