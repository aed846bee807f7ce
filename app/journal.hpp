#pragma once
// An input journal: what a player does, frame by frame, as text, one event a line.
//
//   FRAME tap X Y       a press and its release at canvas point (X, Y): on a widget it presses
//                       there, elsewhere it reaches the road
//   FRAME click NAME    a press and release at the centre of the shown button whose object is
//                       named NAME (the topmost where several are shown)
//   FRAME drag NAME DX  a press on the centre of the shown widget NAME, moved DX canvas units
//                       sideways over a few frames, then released
//   FRAME type TEXT     TEXT (the rest of the line, spaces included) typed to the focused field
//   FRAME back          the back key
//
// FRAME is the 1-based frame at whose start the event enters, through the one input path.
// Blank lines and lines starting with '#' are comments, and a word starting with '#' starts a
// comment to the end of its line (except in typed text, which is taken whole).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

struct JournalEvent {
  enum class Kind { Tap, Click, Drag, Type, Back };
  long long frame = 1;
  Kind kind = Kind::Tap;
  rt::Vec2 point{0.0f};  // Tap: canvas units
  std::string name;      // Click, Drag: the object's name
  float dx = 0.0f;       // Drag: canvas units, positive to the right
  std::string text;      // Type: UTF-8
  int line = 0;          // where it was written, for messages
};

// The frames a drag takes from its press to its release.
inline constexpr int kDragFrames = 6;

// Reads a journal's text. On a malformed line returns nullopt and sets `error` to one line
// naming the file and the line. The events come back in frame order (the order written
// within a frame).
std::optional<std::vector<JournalEvent>> ParseJournal(const std::string& text, const std::string& fileName,
                                                      std::string& error);
// A word of a journal as a message shows it, in quotes: printable ASCII kept, any other byte
// as '?', cut short, so a message never carries a journal's raw bytes to the terminal.
std::string QuotedForMessage(std::string_view word);

// Reads the file; an unreadable file is an error too.
std::optional<std::vector<JournalEvent>> LoadJournal(const std::string& fileName, std::string& error);
