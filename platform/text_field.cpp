/*
 * Turns typed characters into edits of a Text's string. Update splits the frame's input into
 * Insert and Backspace calls, which change value_; the input method's composition_ is kept apart,
 * and Show joins the two into the Text. The static focusedField_ is shared by all fields and
 * decides which one reads the input. Awake has to run first: it finds the Text and takes value_
 * from it.
 */
#include "platform/text_field.hpp"

#include <cmath>
#include <utility>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

namespace rt {

namespace {
// Bytes of the UTF-8 sequence that begins with `lead` (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  // 0xF8 and above fail the test before and land here, counting as one byte.
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

std::size_t Utf8Length(const std::string& utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) i += SequenceLength(static_cast<unsigned char>(utf8[i]));
  return n;
}

TextField::~TextField() {
  if (focusedField_ == this) focusedField_ = nullptr;
}

TextField* TextField::Focused() {
  return focusedField_ && focusedField_->gameObject().activeInHierarchy() ? focusedField_ : nullptr;
}

void TextField::Awake() {
  text_ = gameObject().GetComponent<Text>();
  if (!text_) text_ = &gameObject().AddComponent<Text>();
  value_ = text_->text;
}

void TextField::Update() {
  if (!focused()) return;
  const std::string& typed = scene().input().typedText();
  if (typed.empty()) return;
  // In order: runs of text, and each backspace where it was pressed.
  std::size_t from = 0;
  // i runs one past the end so that the last run is inserted too: in an empty field "ab\bc"
  // inserts "ab", erases b, then inserts "c", leaving "ac".
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    if (i == typed.size() || typed[i] == kBackspace) {
      if (i > from) Insert(typed.substr(from, i - from));
      if (i < typed.size()) Backspace();
      from = i + 1;
    }
  }
}

void TextField::SetValue(std::string utf8) {
  value_ = std::move(utf8);
  composition_.clear();
  Show();
}

void TextField::Focus() {
  // Before the pointer moves, because Blur does nothing for a field that has already lost the
  // focus, and the old composition would stay on screen.
  if (focusedField_ && focusedField_ != this) focusedField_->Blur();
  focusedField_ = this;
  blinkStart_ = scene().time().time;
}

void TextField::Blur() {
  if (focusedField_ != this) return;
  focusedField_ = nullptr;
  composition_.clear();
  Show();
}

void TextField::Insert(const std::string& utf8) {
  std::size_t count = Utf8Length(value_);
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t len = std::min(SequenceLength(lead), utf8.size() - i);
    // Control characters (tab, line breaks, delete) have no place in a one-line field.
    const bool control = lead < 0x20 || lead == 0x7F;
    // Code points go in whole or not at all: with 31 of 32 held, "éa" adds only é.
    if (!control && count < maxChars) {
      value_.append(utf8, i, len);
      ++count;
    }
    i += len;
  }
  blinkStart_ = scene().time().time;
  Show();
}

void TextField::Backspace() {
  if (!value_.empty()) {
    // Back over continuation bytes to the start of the last code point.
    std::size_t i = value_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(value_[i]) & 0xC0) == 0x80) --i;
    value_.erase(i);
  }
  blinkStart_ = scene().time().time;
  Show();
}

void TextField::SetComposition(std::string utf8) {
  composition_ = std::move(utf8);
  blinkStart_ = scene().time().time;
  Show();
}

bool TextField::caretVisible() const {
  if (!focused()) return false;
  const double since = scene().time().time - blinkStart_;
  // 0.7 s after an edit the remainder by 1.0 is 0.7, hidden; at 1.2 s it is 0.2, shown.
  return std::fmod(std::max(0.0, since), 2.0 * kCaretHalfPeriod) < kCaretHalfPeriod;
}

void TextField::Show() {
  if (text_) text_->text = value_ + composition_;
}

}  // namespace rt
