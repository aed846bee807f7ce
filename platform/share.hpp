#pragma once
// Handing a text or a picture to another app: what a phone's send intent carries, behind one
// interface. A phone back end starts the intent; the desktop one has no apps to hand to, so
// it puts a text on the clipboard and keeps a picture in the game's picture folder.
#include <functional>
#include <string>
#include <vector>

namespace rt {

// A send intent: its action and type, the three text extras, and the picture it attaches.
struct ShareIntent {
  std::string action = "android.intent.action.SEND";
  std::string type;  // "text/plain" or "image/*"
  std::string subject, title, text;
  std::string stream;     // the picture file attached; empty for none
  std::string authority;  // the file provider that publishes `stream` to the receiving app
  // Where a back end that keeps pictures itself puts them (the game's picture folder).
  std::string pictureFolder;
};

// What became of a share, so the game can tell the player.
struct ShareOutcome {
  enum class Kind {
    Handed,         // given to the platform; it says the rest
    TextCopied,     // the text is on the clipboard
    PictureSaved,   // the picture was copied to `path`
    Nothing,        // nothing to hand over (an empty text and no picture)
    Failed,         // it could not be done
  };
  Kind kind = Kind::Nothing;
  std::string path;
};

class Share {
 public:
  virtual ~Share() = default;
  virtual ShareOutcome Send(const ShareIntent& intent) = 0;
};

// Keeps every intent and hands nothing over: tests and headless runs.
class RecordingShare : public Share {
 public:
  ShareOutcome Send(const ShareIntent& intent) override {
    sent_.push_back(intent);
    return {ShareOutcome::Kind::Handed, {}};
  }
  const std::vector<ShareIntent>& sent() const { return sent_; }

 private:
  std::vector<ShareIntent> sent_;
};

// Copies `file` into `folder` as "<prefix>-YYYYMMDD-HHMMSS.png" (local time of `now`, a
// count added when that name is taken); the new path, or empty when it could not be copied
// (no such file, no folder).
std::string CopyIntoFolderStamped(const std::string& file, const std::string& folder, long long nowSeconds,
                                  const std::string& prefix = "Lunamere");
// The same, stamped with the wall clock now.
std::string CopyIntoFolderStamped(const std::string& file, const std::string& folder);
// The wall clock in seconds since the epoch, for time-stamped names.
long long WallClockSeconds();

// The desktop's share: a text goes to the clipboard through `setClipboard` (the window's);
// a picture is copied into the intent's picture folder under a time-stamped name.
class DesktopShare : public Share {
 public:
  using Clipboard = std::function<bool(const std::string&)>;
  using Clock = std::function<long long()>;
  explicit DesktopShare(Clipboard setClipboard, Clock clock = WallClockSeconds)
      : setClipboard_(std::move(setClipboard)), clock_(std::move(clock)) {}
  ShareOutcome Send(const ShareIntent& intent) override;

 private:
  Clipboard setClipboard_;
  Clock clock_;
};

}  // namespace rt
