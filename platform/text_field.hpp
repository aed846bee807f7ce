#pragma once
// A one-line text input field. It edits the string of a Text widget on its own object: the
// keyboard's typed text (Input::typedText, where U+0008 stands for a backspace) reaches the
// field that has the focus, an input method's composition shows after the typed text until
// it is committed, and a caret blinks after it while the field has the focus. The interface
// pass draws the Text as any other and the caret as a thin bar at the end of its line.
//
// One field has the keyboard focus at a time, as on a device: focusing one takes the focus
// from the other.
#include <cstddef>
#include <string>

#include "platform/component.hpp"

namespace rt {

class Text;

class TextField : public Component {
 public:
  // The typed key that erases the last character, inside Input's typed text.
  static constexpr char kBackspace = '\b';
  // Seconds the caret is shown, then hidden, while the field has the focus.
  static constexpr double kCaretHalfPeriod = 0.5;

  std::size_t maxChars = 32;  // code points the field holds; more typed ones are dropped

  ~TextField() override;
  void Awake() override;
  void Update() override;

  // The Text it edits (its object's own).
  Text* text() const { return text_; }
  // The typed text, without the composition.
  const std::string& value() const { return value_; }
  void SetValue(std::string utf8);

  void Focus();
  void Blur();
  bool focused() const { return focusedField_ == this; }
  // The shown field that has the keyboard focus, if any (the window turns text input on
  // for it; a hidden field takes no typing).
  static TextField* Focused();

  // Edits, as the keyboard makes them. Insert drops control characters and line breaks (a
  // pasted text keeps its printable part) and anything beyond maxChars.
  void Insert(const std::string& utf8);
  void Backspace();
  // The input method's text being composed (empty when none), shown after the typed text.
  void SetComposition(std::string utf8);
  const std::string& composition() const { return composition_; }

  // Whether the caret is drawn now: focused, and in the shown half of its blink, which
  // starts again at every edit.
  bool caretVisible() const;

 private:
  void Show();  // writes value + composition into the Text

  static inline TextField* focusedField_ = nullptr;
  Text* text_ = nullptr;
  std::string value_, composition_;
  double blinkStart_ = 0.0;  // scene time of the last edit or focus
};

// The code points of a UTF-8 string (a broken sequence counts one per byte).
std::size_t Utf8Length(const std::string& utf8);

}  // namespace rt
