#pragma once
// The desktop's game services, kept on this machine in their own SQLite store (by default
// <data dir>/game-services.sqlite3; the player may point it at a folder they sync or back
// up, so a saved game outlives the profile and the machine).
//
// A player is signed in once they accept the one-time prompt; the answer is kept. Reported
// scores are kept and the leaderboard screen shows the best ten with their dates. No
// achievement exists, so the achievements screen is an empty list. Saved games keep every
// stored version of a name; opening resolves them by the strategy asked for.
//
// The screens (prompt, picker, leaderboard, achievements) are the game's own: it hands
// them in as GameServicesScreens. Everything runs on the main thread; completions are
// queued and delivered by Poll.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_services.hpp"

namespace rt {

// The screens of the local service, drawn by the game.
class GameServicesScreens {
 public:
  virtual ~GameServicesScreens() = default;
  // The one-time sign-in prompt; `answer` hears whether the player accepted.
  virtual void ShowSignInPrompt(std::function<void(bool accepted)> answer) = 0;
  // How the picker ended: closed, a listed saved game chosen, or "new" chosen.
  struct PickerChoice {
    enum class Kind { Closed, Selected, New } kind = Kind::Closed;
    std::string name;
  };
  struct PickerRequest {
    std::string title;
    bool allowCreate = false, allowDelete = false;
    std::function<std::vector<SavedGameMetadata>()> list;  // what to list now (at most the limit)
    std::function<void(const std::string& name)> remove;   // deletes a saved game
    std::function<void(const PickerChoice&)> done;
  };
  virtual void ShowPicker(PickerRequest request) = 0;
  virtual void ShowLeaderboard(const std::vector<LeaderboardEntry>& best) = 0;
  virtual void ShowAchievements() = 0;
  virtual bool showing() const = 0;
  // The back key while a screen is shown: it closes as its own close control does.
  virtual void Back() = 0;
};

class LocalGameServices : public GameServices {
 public:
  static constexpr int kLeaderboardRows = 10;
  // Opens (making when missing) the store in `file`. A store that cannot be opened leaves
  // the service working without it: every request then fails with an internal error, and
  // `storeError` says why.
  LocalGameServices(std::string file, GameServicesScreens* screens);
  ~LocalGameServices() override;

  const std::string& storeError() const { return storeError_; }
  const std::string& file() const { return file_; }
  void SetScreens(GameServicesScreens* screens) { screens_ = screens; }

  bool authenticated() const override { return signedIn_; }
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void ShowAchievementsUI() override;
  void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool allowCreate, bool allowDelete,
                             SelectDone done) override;
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictResolutionStrategy strategy, OpenDone done) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, const Bytes& data,
                    OpenDone done) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadDone done) override;
  void Poll() override;
  LocalDateTime LocalNow() const override;
  bool screenShowing() const override { return screens_ && screens_->showing(); }
  bool HandleBack() override;

  // The store's contents, newest first / best first.
  std::vector<SavedGameMetadata> SavedGames(unsigned limit) const;
  std::vector<LeaderboardEntry> Best(const std::string& leaderboardId, int limit) const;
  // Every stored version of a name (more than one when copies of the store met).
  std::vector<SavedGameMetadata> Versions(const std::string& name) const;
  // Stores one more version of a saved game, as another machine's copy of the store leaves it.
  bool AddVersion(const std::string& name, double playedSeconds, const Bytes& data);
  bool DeleteSavedGame(const std::string& name);

 protected:
  // The first request of a process answers from the kept answer without asking (the boot's
  // attempt must not cover the game); later ones ask once when the player has not accepted.
  void DoAuthenticate(std::function<void(bool)> done) override;

 private:
  struct Store;
  void Later(std::function<void()> fn) { queue_.push_back(std::move(fn)); }
  bool SetSignedIn();

  std::string file_;
  GameServicesScreens* screens_;
  std::unique_ptr<Store> store_;
  std::string storeError_;
  bool signedIn_ = false;
  bool askedBefore_ = false;  // a sign-in request came earlier in this process
  std::deque<std::function<void()>> queue_;
};

}  // namespace rt
