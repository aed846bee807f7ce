/*
 * Plays the part of an online game service in memory, with most outcomes taken from a config.
 * Requests that take a callback are queued and answered from Poll, which has to be called each
 * frame for anything to complete. Several requests also log their arguments at call time, while
 * saved games are looked up and changed only when the completion runs. A saved game may exist in
 * several versions under one name until an open reduces them to one.
 */
#include "platform/game_services.hpp"

#include <algorithm>

namespace rt {

// Only a strictly longer time replaces the best, so times of 30, 50 and 50 give the second entry.
// An empty list gives nullptr. The result points into the caller's list and is valid only while
// that list is unchanged.
const SavedGameMetadata* LongestPlaytime(const std::vector<SavedGameMetadata>& versions) {
  const SavedGameMetadata* best = nullptr;
  for (const SavedGameMetadata& v : versions)
    if (!best || v.totalTimePlayedSeconds > best->totalTimePlayedSeconds) best = &v;
  return best;
}

namespace {
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
}  // namespace

// With a delay of 2, two polls count down to 0 and the third runs the callback; a delay of 0 runs
// at the next poll.
void ScriptedGameServices::Later(std::function<void()> fn) {
  queue_.push_back({config_.delayFrames, std::move(fn)});
}

void ScriptedGameServices::Poll() {
  // Only what was due when this poll began: a completion that asks again waits a frame.
  std::deque<Pending> due;
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->framesLeft <= 0) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      --it->framesLeft;
      ++it;
    }
  }
  // Callbacks run after the walk because one may call Later, and pushing onto the deque would
  // invalidate the iterator.
  for (Pending& p : due) p.fn();
}

void ScriptedGameServices::DoAuthenticate(std::function<void(bool)> done) {
  Later([this, done = std::move(done)] {
    // A configured failure leaves the flag alone, so an earlier sign-in stands.
    if (config_.signInSucceeds) signedIn_ = true;
    if (done) done(authenticated());
  });
}

void ScriptedGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                       std::function<void(bool)> done) {
  reported_.emplace_back(score, leaderboardId);
  Later([done = std::move(done)] {
    if (done) done(true);
  });
}

void ScriptedGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  ++leaderboardShows_;
  shownLeaderboard_ = leaderboardId;
}

void ScriptedGameServices::AddSavedGame(const std::string& name, double playedSeconds, const std::string& data) {
  SavedGameMetadata meta;
  meta.name = name;
  meta.totalTimePlayedSeconds = playedSeconds;
  // Each version needs its own number, since commits and reads find their entry by number and not
  // by name.
  meta.version = nextVersion_++;
  games_.push_back({meta, data});
}

void ScriptedGameServices::ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool allowCreate,
                                                 bool allowDelete, SelectDone done) {
  pickers_.push_back({title, maxDisplayed, allowCreate, allowDelete});
  Later([this, done = std::move(done)] {
    SavedGameMetadata chosen;
    chosen.name = config_.pickName;
    // A selection carries just the configured name, and nothing here checks that such a game is
    // stored; opening that name finds or creates it.
    done(config_.selectStatus, config_.selectStatus == SelectUIStatus::SavedGameSelected ? chosen : SavedGameMetadata{});
  });
}

void ScriptedGameServices::OpenWithAutomaticConflictResolution(const std::string& name, DataSource,
                                                               ConflictResolutionStrategy, OpenDone done) {
  opened_.push_back(name);
  Later([this, name, done = std::move(done)] {
    if (config_.openStatus != SavedGameRequestStatus::Success) return done(config_.openStatus, SavedGameMetadata{});
    std::vector<SavedGameMetadata> versions;
    for (const Version& v : games_)
      if (v.meta.name == name) versions.push_back(v.meta);
    if (versions.empty()) {
      AddSavedGame(name, 0.0, "");
      versions.push_back(games_.back().meta);
    }
    // Conflict resolution: the longest played version stays, the others go.
    SavedGameMetadata kept = *LongestPlaytime(versions);
    // With versions of 30 s and 50 s under this name, the 30 s one is erased; games with other
    // names stay.
    std::erase_if(games_, [&](const Version& v) { return v.meta.name == name && v.meta.version != kept.version; });
    // Only the copy handed to the caller is marked open, not the stored entry.
    kept.isOpen = true;
    done(SavedGameRequestStatus::Success, kept);
  });
}

void ScriptedGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                        const Bytes& data, OpenDone done) {
  commits_.push_back({game.name, update, std::string(data.begin(), data.end())});
  // Everything is captured by value, because the caller's references may be gone by the time this
  // runs.
  Later([this, game, update, data, done = std::move(done)] {
    if (config_.commitStatus != SavedGameRequestStatus::Success) return done(config_.commitStatus, game);
    SavedGameMetadata written = game;
    for (Version& v : games_)
      if (v.meta.version == game.version) {
        v.meta.description = update.description;
        v.meta.totalTimePlayedSeconds = update.playedTimeSeconds;
        v.data.assign(data.begin(), data.end());
        // Copied after the fields are updated, so the caller gets the new description and time.
        written = v.meta;
      }
    written.isOpen = false;
    done(SavedGameRequestStatus::Success, written);
  });
}

void ScriptedGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadDone done) {
  Later([this, game, done = std::move(done)] {
    if (config_.readStatus != SavedGameRequestStatus::Success) return done(config_.readStatus, Bytes{});
    for (const Version& v : games_)
      if (v.meta.version == game.version) return done(SavedGameRequestStatus::Success, ToBytes(v.data));
    // Reached when no stored version matches, for example after a later open of the same name
    // dropped this one.
    done(SavedGameRequestStatus::InternalError, Bytes{});
  });
}

}  // namespace rt
