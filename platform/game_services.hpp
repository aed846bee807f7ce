#pragma once
// The game-services SDK (sign-in, leaderboard, saved games). On this desktop build it is
// the null twin: nobody is signed in and nothing leaves the machine.
#include <functional>

namespace rt {

class GameServices {
 public:
  struct ClientConfig {};  // every setting at its default

  void Initialize(const ClientConfig&) { initialized_ = true; }
  void SetDebugLog(bool on) { debugLog_ = on; }
  void Activate() { active_ = true; }
  // Asks the local user to sign in; the null twin answers "not signed in" at once.
  void Authenticate(const std::function<void(bool)>& done) {
    ++signInAttempts_;
    if (done) done(false);
  }
  bool authenticated() const { return false; }

  bool initialized() const { return initialized_; }
  bool active() const { return active_; }
  bool debugLog() const { return debugLog_; }
  int signInAttempts() const { return signInAttempts_; }

 private:
  bool initialized_ = false, active_ = false, debugLog_ = true;
  int signInAttempts_ = 0;
};

}  // namespace rt
