#pragma once
// Files and the device: the app's persistent data folder, folder creation, whole-file
// writes, and quitting.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/link_opener.hpp"
#include "platform/locale.hpp"
#include "platform/math.hpp"
#include "platform/screen_capture.hpp"
#include "platform/share.hpp"

namespace rt {

// The data dir when none is given: $XDG_DATA_HOME/lunamere, else ~/.local/share/lunamere.
std::string DefaultDataDir();

class Device {
 public:
  // The persistent data folder is <dataDir>/files; it is created when missing.
  explicit Device(std::string dataDir);

  const std::string& dataDir() const { return dataDir_; }
  const std::string& persistentDataPath() const { return persistentDataPath_; }
  // Lets a test or a port present another persistent data path; nothing is created.
  void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
  static constexpr char directorySeparator() { return '/'; }

  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  // Writes the whole file (replacing it) and returns whether it was written completely.
  static bool WriteAllBytes(const std::string& path, std::string_view bytes);

  // Asks the app to quit after this frame: the quit hooks run, then the process exits with
  // `exitStatus`. A non-empty `cause` is the one line the app prints on stderr.
  void Quit(int exitStatus = 0, std::string cause = {});
  bool quitRequested() const { return quitRequested_; }
  // The program is ending but must say that something went wrong: exit status 1 with this
  // line, unless an earlier failure is already the reason.
  void FailExit(std::string cause);
  int exitStatus() const { return exitStatus_; }
  const std::string& quitCause() const { return quitCause_; }

  // A problem the player should hear of while play goes on: one line on stderr, kept for
  // tests in warnings().
  void Warn(std::string line);
  const std::vector<std::string>& warnings() const { return warnings_; }

  // The device language as an IETF tag such as "en" or "ko-KR" (from the locale settings).
  std::string language() const;
  // The device language as the game reads it: the one set by SetSystemLanguage when there
  // is one (a player's or a test's choice), else the environment's locale (EnvironmentLanguage).
  SystemLanguage systemLanguage() const { return systemLanguage_.value_or(EnvironmentLanguage()); }
  void SetSystemLanguage(SystemLanguage language) { systemLanguage_ = language; }

  // Hands a link (a web or store-app address) to the link opener (an empty one goes
  // nowhere), and keeps it as the last link, which tests read.
  void OpenLink(std::string url);
  const std::string& lastLink() const { return lastLink_; }
  // Opens links: a recording one until the window installs the desktop's.
  LinkOpener& linkOpener() { return *linkOpener_; }
  void SetLinkOpener(std::unique_ptr<LinkOpener> opener) { linkOpener_ = std::move(opener); }
  // Hands texts and pictures to other apps: a recording one until the window installs its own.
  Share& share() { return *share_; }
  void SetShare(std::unique_ptr<Share> share) { share_ = std::move(share); }
  // Reads the drawn screen: a test image of 720 × 1280 until the window installs its own.
  ScreenCapture& screenCapture() { return *capture_; }
  void SetScreenCapture(std::unique_ptr<ScreenCapture> capture) { capture_ = std::move(capture); }

  // The window as the interface lays out in it, in canvas units (origin bottom left): the
  // 720 × 1280 canvas itself unless the window sets its shape each frame. The canvas is
  // scaled to fit the window and centred, so a landscape window runs past x 0 and 720, a
  // tall one past y 0 and 1280.
  void SetWindowArea(Vec2 lo, Vec2 hi) {
    windowLo_ = lo;
    windowHi_ = hi;
  }
  // The part of the window's edges the system keeps for itself (a notch, rounded corners, a
  // bar), canvas units in from the left, bottom, right and top edges. None on a desktop.
  void SetSafeAreaInset(Vec4 leftBottomRightTop) { safeInset_ = leftBottomRightTop; }
  Vec4 safeAreaInset() const { return safeInset_; }
  // The window less its safe-area inset: where the interface's edges are.
  Vec2 interfaceLo() const { return windowLo_ + Vec2{safeInset_.x, safeInset_.y}; }
  Vec2 interfaceHi() const { return windowHi_ - Vec2{safeInset_.z, safeInset_.w}; }

 private:
  Vec2 windowLo_{0.0f, 0.0f}, windowHi_{720.0f, 1280.0f};
  Vec4 safeInset_{0.0f};
  std::optional<SystemLanguage> systemLanguage_;
  std::string dataDir_;
  std::string persistentDataPath_;
  bool quitRequested_ = false;
  int exitStatus_ = 0;
  std::string quitCause_;
  std::vector<std::string> warnings_;
  std::string lastLink_;
  std::unique_ptr<LinkOpener> linkOpener_ = std::make_unique<RecordingLinkOpener>();
  std::unique_ptr<Share> share_ = std::make_unique<RecordingShare>();
  std::unique_ptr<ScreenCapture> capture_ = std::make_unique<TestImageCapture>();
};

}  // namespace rt
