#pragma once
// The game-services SDK: sign-in, one leaderboard, the achievements screen and saved games
// with a picker, automatic conflict resolution, commit and read.
//
// Every completion reaches the game on the main thread: never inside the call that asked
// for it, always from Poll, which the scene runs once per frame before the frame's updates.
//
// The scene holds one implementation. Its default is the scripted one below (tests and
// headless runs set it up); the desktop installs the local one (game_services_local.hpp).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// How the saved-game picker ended; only SavedGameSelected is a choice.
enum class SelectUIStatus { SavedGameSelected, UserClosedUI, InternalError, TimeoutError, AuthenticationError, BadInputError };
// How a saved-game request ended; only Success is a success.
enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseOriginal, UseUnmerged };

using Bytes = std::vector<std::uint8_t>;

// A saved game as the service describes it. An empty name stands for a new saved game (the
// picker's "new" entry).
struct SavedGameMetadata {
  std::string name;
  std::string description;
  double totalTimePlayedSeconds = 0.0;
  std::int64_t lastModifiedUnixSeconds = 0;
  std::int64_t version = 0;  // which stored version an opened game is (0: none opened)
  bool isOpen = false;
};

// What a commit changes in the metadata besides the data.
struct SavedGameMetadataUpdate {
  double playedTimeSeconds = 0.0;
  std::string description;
};

// A moment in local time, as the device's clock shows it.
struct LocalDateTime {
  int year = 2000, month = 1, day = 1;   // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;  // 24-hour clock
};

// One reported score of the leaderboard.
struct LeaderboardEntry {
  std::int64_t score = 0;
  std::int64_t unixSeconds = 0;  // when it was reported
  LocalDateTime when;            // the same moment in local time
};

// The first of `versions` with the longest played time: the version that the
// longest-played-time strategy keeps when a name has more than one.
const SavedGameMetadata* LongestPlaytime(const std::vector<SavedGameMetadata>& versions);

class GameServices {
 public:
  struct ClientConfig {};  // every setting at its default

  virtual ~GameServices() = default;

  void Initialize(const ClientConfig&) { initialized_ = true; }
  void SetDebugLog(bool on) { debugLog_ = on; }
  void Activate() { active_ = true; }
  bool initialized() const { return initialized_; }
  bool active() const { return active_; }
  bool debugLog() const { return debugLog_; }

  // Asks the local user to sign in; `done` hears once whether they are signed in.
  void Authenticate(std::function<void(bool)> done) {
    ++signInAttempts_;
    DoAuthenticate(std::move(done));
  }
  int signInAttempts() const { return signInAttempts_; }
  virtual bool authenticated() const = 0;

  // The leaderboard.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
  virtual void ShowAchievementsUI() = 0;

  // Saved games.
  using SelectDone = std::function<void(SelectUIStatus, const SavedGameMetadata&)>;
  using OpenDone = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  using ReadDone = std::function<void(SavedGameRequestStatus, const Bytes&)>;
  // Lists at most `maxDisplayed` saved games, newest first; offers a new one and deleting
  // as asked.
  virtual void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool allowCreate,
                                     bool allowDelete, SelectDone done) = 0;
  // Opens (creating when missing) the saved game `name`, resolving versions by `strategy`.
  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictResolutionStrategy strategy, OpenDone done) = 0;
  // Writes `data` and the metadata change to an opened saved game, which is closed by it.
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, const Bytes& data,
                            OpenDone done) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& game, ReadDone done) = 0;

  // Once per frame, before the updates: the completions that are due.
  virtual void Poll() = 0;
  // The device's local time now (saved games are named and described by it).
  virtual LocalDateTime LocalNow() const = 0;
  // A screen of the service covers the game (its prompt, picker or leaderboard).
  virtual bool screenShowing() const { return false; }
  // The back key: a shown screen of the service closes as its own close control does (a
  // prompt declined, a picker closed by the player). True when one was shown.
  virtual bool HandleBack() { return false; }

 protected:
  virtual void DoAuthenticate(std::function<void(bool)> done) = 0;

 private:
  bool initialized_ = false, active_ = false, debugLog_ = true;
  int signInAttempts_ = 0;
};

// ---- The scripted service: tests and headless runs decide every answer ----

struct ScriptedServicesConfig {
  bool signedIn = false;        // the player is signed in from the start
  bool signInSucceeds = false;  // a sign-in request ends signed in
  SelectUIStatus selectStatus = SelectUIStatus::SavedGameSelected;
  std::string pickName;  // the saved game the picker chooses; empty: the "new" entry
  SavedGameRequestStatus openStatus = SavedGameRequestStatus::Success;
  SavedGameRequestStatus commitStatus = SavedGameRequestStatus::Success;
  SavedGameRequestStatus readStatus = SavedGameRequestStatus::Success;
  int delayFrames = 0;  // Poll calls before a completion arrives (0: the next Poll)
  LocalDateTime localTime = {2024, 1, 31, 23, 59, 59};  // what the device's clock shows
};

class ScriptedGameServices : public GameServices {
 public:
  explicit ScriptedGameServices(const ScriptedServicesConfig& config = {}) : config_(config) {}

  ScriptedServicesConfig& config() { return config_; }
  bool authenticated() const override { return signedIn_ || config_.signedIn; }
  void SignOut() { signedIn_ = config_.signedIn = false; }

  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void ShowAchievementsUI() override { ++achievementShows_; }
  void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool allowCreate, bool allowDelete,
                             SelectDone done) override;
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictResolutionStrategy strategy, OpenDone done) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, const Bytes& data,
                    OpenDone done) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadDone done) override;
  void Poll() override;
  LocalDateTime LocalNow() const override { return config_.localTime; }

  // A stored version of a saved game (a name may have several, as two devices leave them).
  void AddSavedGame(const std::string& name, double playedSeconds, const std::string& data);

  // What the game asked for.
  struct PickerRequest {
    std::string title;
    unsigned maxDisplayed = 0;
    bool allowCreate = false, allowDelete = false;
  };
  struct Commit {
    std::string name;
    SavedGameMetadataUpdate update;
    std::string data;
  };
  struct Version {
    SavedGameMetadata meta;
    std::string data;
  };
  const std::vector<std::pair<std::int64_t, std::string>>& reportedScores() const { return reported_; }
  int leaderboardShows() const { return leaderboardShows_; }
  const std::string& shownLeaderboard() const { return shownLeaderboard_; }
  int achievementShows() const { return achievementShows_; }
  const std::vector<PickerRequest>& pickers() const { return pickers_; }
  const std::vector<std::string>& opened() const { return opened_; }  // names asked to open
  const std::vector<Commit>& commits() const { return commits_; }
  const std::vector<Version>& savedGames() const { return games_; }
  bool pending() const { return !queue_.empty(); }

 protected:
  void DoAuthenticate(std::function<void(bool)> done) override;

 private:
  void Later(std::function<void()> fn);

  ScriptedServicesConfig config_;
  bool signedIn_ = false;
  std::vector<std::pair<std::int64_t, std::string>> reported_;
  int leaderboardShows_ = 0, achievementShows_ = 0;
  std::string shownLeaderboard_;
  std::vector<PickerRequest> pickers_;
  std::vector<std::string> opened_;
  std::vector<Commit> commits_;
  std::vector<Version> games_;
  std::int64_t nextVersion_ = 1;
  struct Pending {
    int framesLeft;
    std::function<void()> fn;
  };
  std::deque<Pending> queue_;
};

}  // namespace rt
