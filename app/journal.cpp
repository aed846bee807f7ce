/*
 * Turns the text of an input journal into events sorted by frame, or stops at the first malformed
 * line with one message. LoadJournal reads the whole file and hands its text to ParseJournal,
 * which cuts each line into words, drops comments, and checks the frame number and then the
 * event's arguments. The words are views into the current line, so what an event keeps is copied
 * into its own strings before the next line is read.
 */
#include "app/journal.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/widgets.hpp"

namespace {

// A word of a line, and where it starts in the line.
struct Word {
  std::string_view text;
  // Byte offset in the line, so that typed text can be cut from the line itself with its spacing
  // intact.
  std::size_t at = 0;
};

std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line would leave an empty word, dropped here; each word kept has at
    // least one character, so its text[0] can be read unchecked.
    if (i > start) words.push_back({line.substr(start, i - start), start});
  }
  return words;
}

bool ParseFloat(std::string_view w, float& out) {
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  // from_chars stops at the first character it can't use, so the end check refuses "12x"; it also
  // reads "inf" and "nan", which isfinite refuses.
  return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

}  // namespace

std::string QuotedForMessage(std::string_view w) {
  std::string s;
  for (char c : w.substr(0, 60)) s += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (w.size() > 60) s += "...";
  return "\"" + s + "\"";
}

std::optional<std::vector<JournalEvent>> ParseJournal(const std::string& text, const std::string& fileName,
                                                      std::string& error) {
  std::vector<JournalEvent> events;
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();  // a journal written on Windows
    const std::string_view line = raw;
    std::vector<Word> words = SplitWords(line);
    if (words.empty() || words[0].text[0] == '#') continue;
    // A word starting with '#' starts a comment to the end of the line, except in typed text.
    if (words.size() < 2 || words[1].text != "type")
      for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i].text[0] == '#') {
          // "5 # tap" shrinks to its frame number alone and fails below as a frame without an
          // event.
          words.resize(i);
          break;
        }
    auto fail = [&](const std::string& why) {
      error = fileName + ":" + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };

    JournalEvent e;
    e.line = lineNo;
    const std::string_view frame = words[0].text;
    const auto [p, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), e.frame);
    if (ec != std::errc() || p != frame.data() + frame.size() || e.frame < 1)
      return fail("a line starts with its frame number (1 or more), not " + QuotedForMessage(frame));
    if (words.size() < 2) return fail("frame " + std::string(frame) + " has no event");
    const std::string_view kind = words[1].text;
    const std::size_t args = words.size() - 2;

    if (kind == "tap") {
      e.kind = JournalEvent::Kind::Tap;
      if (args != 2 || !ParseFloat(words[2].text, e.point.x) || !ParseFloat(words[3].text, e.point.y))
        return fail("tap needs a canvas point X Y");
      if (e.point.x < 0.0f || e.point.x > rt::kCanvasSize.x || e.point.y < 0.0f || e.point.y > rt::kCanvasSize.y)
        return fail("tap point is off the canvas (0..720, 0..1280)");
    } else if (kind == "click") {
      e.kind = JournalEvent::Kind::Click;
      if (args != 1) return fail("click needs one object name");
      e.name = words[2].text;
    } else if (kind == "drag") {
      e.kind = JournalEvent::Kind::Drag;
      if (args != 2 || !ParseFloat(words[3].text, e.dx)) return fail("drag needs an object name and a distance DX");
      e.name = words[2].text;
    } else if (kind == "type") {
      e.kind = JournalEvent::Kind::Type;
      // Everything after the one space that follows the word, spaces and all.
      const std::size_t after = words[1].at + kind.size() + 1;
      // In "5 type  hi" the word is at 2, so the text starts at 2 + 4 + 1 = 7 and is " hi"; "5
      // type", with or without one space after it, fails.
      if (after >= line.size()) return fail("type needs the text to type");
      e.text = line.substr(after);
    } else if (kind == "back") {
      e.kind = JournalEvent::Kind::Back;
      if (args != 0) return fail("back takes nothing after it");
    } else {
      return fail("unknown event " + QuotedForMessage(kind) + " (events: tap, click, drag, type, back)");
    }
    events.push_back(std::move(e));
  }
  // JournalPlayer walks the list forward once and relies on this order; a stable sort keeps events
  // of one frame as written.
  std::stable_sort(events.begin(), events.end(),
                   [](const JournalEvent& a, const JournalEvent& b) { return a.frame < b.frame; });
  return events;
}

std::optional<std::vector<JournalEvent>> LoadJournal(const std::string& fileName, std::string& error) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = "cannot read the input journal " + fileName;
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseJournal(text, fileName, error);
}
