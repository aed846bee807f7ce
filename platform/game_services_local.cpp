/*
 * Keeps the sign-in, scores and saved games in one SQLite file and answers requests through a
 * queue. Reporting, opening, committing and reading do their database work at once and queue only
 * the completion, which Poll delivers. The constructor sets store_ only after the file has passed
 * every opening step, so a null store_ marks a failed opening and the methods test for it. Queries
 * run through short-lived Stmt objects, which must be gone before Store closes the handle. The
 * prompt and the picker go through screens_, and their answers join the same queue.
 */
#include "platform/game_services_local.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace rt {

namespace {

std::int64_t NowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Run at every opening, so each statement must be harmless on a store that already has its tables.
// AUTOINCREMENT keeps the number of a deleted version from being given out again, so old metadata
// can't come to point at a different saved game.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS account(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY, board TEXT NOT NULL, score INTEGER NOT NULL,"
    " at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS saved_games(version INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
    " description TEXT NOT NULL, played REAL NOT NULL, modified INTEGER NOT NULL, data BLOB NOT NULL);";

// A prepared statement, finalised when it goes.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) : db_(db) {
    // A failed prepare leaves s_ null: Bind then does nothing and Row and Run return false, so
    // callers need only test the last call of a chain.
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool ok() const { return s_ != nullptr; }
  // Parameters count from 1, while the column readers below count from 0. SQLITE_TRANSIENT makes
  // SQLite copy the value, so a temporary may be bound.
  Stmt& Bind(int i, const std::string& v) {
    if (s_) sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& Bind(int i, std::int64_t v) {
    if (s_) sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Stmt& Bind(int i, double v) {
    if (s_) sqlite3_bind_double(s_, i, v);
    return *this;
  }
  // An empty vector's data() may be null, and binding a null pointer would store NULL, which the
  // NOT NULL data column refuses.
  Stmt& Bind(int i, const Bytes& v) {
    // A zero-length blob is still a blob, not NULL.
    if (s_) sqlite3_bind_blob(s_, i, v.empty() ? "" : static_cast<const void*>(v.data()), static_cast<int>(v.size()),
                              SQLITE_TRANSIENT);
    return *this;
  }
  // Steps to the next row; the column readers are valid only after this returned true. False means
  // the end of the rows or an error alike.
  bool Row() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
  // For statements that return no rows. True says the statement completed, not that it matched a
  // row.
  bool Run() { return s_ && sqlite3_step(s_) == SQLITE_DONE; }
  std::int64_t Int(int c) const { return sqlite3_column_int64(s_, c); }
  double Real(int c) const { return sqlite3_column_double(s_, c); }
  std::string Text(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, c))) : std::string();
  }
  // SQLite gives a null pointer for a zero-length blob, so an empty saved game reads back as empty
  // Bytes.
  Bytes Blob(int c) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s_, c));
    return p ? Bytes(p, p + sqlite3_column_bytes(s_, c)) : Bytes();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Relies on the column order version, name, description, played, modified, so both queries that
// use it must select in that order. isOpen stays false: listing a saved game doesn't open it.
SavedGameMetadata MetaOf(const Stmt& s) {
  SavedGameMetadata m;
  m.version = s.Int(0);
  m.name = s.Text(1);
  m.description = s.Text(2);
  m.totalTimePlayedSeconds = s.Real(3);
  m.lastModifiedUnixSeconds = s.Int(4);
  return m;
}

}  // namespace

struct LocalGameServices::Store {
  sqlite3* db = nullptr;
  // sqlite3_close refuses while a statement is unfinalised, so each Stmt must end before its
  // Store. A null handle is a no-op.
  ~Store() { sqlite3_close(db); }
};

LocalGameServices::LocalGameServices(std::string file, GameServicesScreens* screens)
    : file_(std::move(file)), screens_(screens) {
  // Made complete under a temporary name, then moved into place, so a store file that
  // exists is never a half-made one; an existing file is opened without create.
  struct stat st {};
  std::string error;
  if (stat(file_.c_str(), &st) != 0) {
    const std::string temp = file_ + ".new";
    // A leftover from an interrupted creation would otherwise be opened and built upon.
    std::remove(temp.c_str());
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool made = rc == SQLITE_OK && Exec(raw, "PRAGMA journal_mode=WAL;") && Exec(raw, kSchema);
    // The message belongs to the handle, so it is copied before the close below.
    if (!made) error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    // The close comes first in the expression so that it runs even when making failed. Closing the
    // last connection also folds the write-ahead log into the main file, so the rename needs to
    // move only one file.
    made = sqlite3_close(raw) == SQLITE_OK && made;
    if (made && std::rename(temp.c_str(), file_.c_str()) != 0) {
      made = false;
      error = "cannot move the new store into place";
    }
    if (!made) {
      std::remove(temp.c_str());
      storeError_ = "the game-services store " + file_ + " cannot be created (" + error + ")";
      return;
    }
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  auto store = std::make_unique<Store>();
  // SQLite usually hands back a handle even when opening fails, so the Store takes it before rc is
  // tested and closes it on every early return.
  store->db = raw;
  if (rc != SQLITE_OK) {
    storeError_ = "the game-services store " + file_ + " cannot be opened (" + sqlite3_errstr(rc) + ")";
    return;
  }
  // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(raw, 2000);
  {
    Stmt check(raw, "PRAGMA integrity_check");
    if (!check.Row() || check.Text(0) != "ok") {
      storeError_ = "the game-services store " + file_ + " is damaged";
      return;
    }
  }
  // The journal mode is kept in the file, but synchronous is a setting of the connection and must
  // be set at each opening.
  if (!Exec(raw, "PRAGMA journal_mode=WAL;") || !Exec(raw, "PRAGMA synchronous=FULL;") || !Exec(raw, kSchema)) {
    storeError_ = "the game-services store " + file_ + " is not a store (" + sqlite3_errmsg(raw) + ")";
    return;
  }
  store_ = std::move(store);
  Stmt s(store_->db, "SELECT value FROM account WHERE key = 'signed_in'");
  // No row, as in a new store, means signed out.
  signedIn_ = s.Row() && s.Int(0) == 1;
}

// Defaulted here because destroying the unique_ptr needs the complete Store type.
LocalGameServices::~LocalGameServices() = default;

bool LocalGameServices::SetSignedIn() {
  if (!store_) return false;
  Stmt s(store_->db, "INSERT OR REPLACE INTO account(key, value) VALUES('signed_in', 1)");
  return s.Run();
}

// With nobody signed in, the first call queues done(false) without a prompt and the second shows
// the prompt. A refusal isn't stored, so a later call asks again.
void LocalGameServices::DoAuthenticate(std::function<void(bool)> done) {
  const bool ask = askedBefore_ && !signedIn_ && store_ && screens_;
  askedBefore_ = true;
  if (!ask) {
    Later([this, done = std::move(done)] {
      if (done) done(signedIn_);
    });
    return;
  }
  screens_->ShowSignInPrompt([this, done = std::move(done)](bool accepted) {
    // The answer is stored before signedIn_ changes; if the write fails, the player stays signed
    // out and done hears false.
    if (accepted && SetSignedIn()) signedIn_ = true;
    Later([this, done] {
      if (done) done(signedIn_);
    });
  });
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
  bool ok = false;
  if (store_ && signedIn_) {
    Stmt s(store_->db, "INSERT INTO scores(board, score, at) VALUES(?1, ?2, ?3)");
    ok = s.Bind(1, leaderboardId).Bind(2, score).Bind(3, NowUnixSeconds()).Run();
  }
  Later([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

std::vector<LeaderboardEntry> LocalGameServices::Best(const std::string& leaderboardId, int limit) const {
  std::vector<LeaderboardEntry> out;
  if (!store_) return out;
  // Equal scores rank the earlier report first, then the lower id, so the order is stable between
  // calls.
  Stmt s(store_->db, "SELECT score, at FROM scores WHERE board = ?1 ORDER BY score DESC, at ASC, id ASC LIMIT ?2");
  s.Bind(1, leaderboardId).Bind(2, static_cast<std::int64_t>(limit));
  while (s.Row()) {
    const std::time_t at = static_cast<std::time_t>(s.Int(1));
    std::tm tm{};
    localtime_r(&at, &tm);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    out.push_back({s.Int(0), s.Int(1), {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec}});
  }
  return out;
}

// Does nothing when signed out. Without a store the screen still opens, with an empty list.
void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  if (screens_ && signedIn_) screens_->ShowLeaderboard(Best(leaderboardId, kLeaderboardRows));
}

void LocalGameServices::ShowAchievementsUI() {
  if (screens_ && signedIn_) screens_->ShowAchievements();
}

// If a name has versions 3 and 7, only 7 is listed. The order goes by modified time, because a
// commit rewrites its row and keeps the version number.
std::vector<SavedGameMetadata> LocalGameServices::SavedGames(unsigned limit) const {
  std::vector<SavedGameMetadata> out;
  if (!store_) return out;
  // One entry per name: its newest version.
  Stmt s(store_->db,
         "SELECT version, name, description, played, modified FROM saved_games AS g WHERE version ="
         " (SELECT MAX(version) FROM saved_games WHERE name = g.name) ORDER BY modified DESC, version DESC LIMIT ?1");
  s.Bind(1, static_cast<std::int64_t>(limit));
  while (s.Row()) out.push_back(MetaOf(s));
  return out;
}

// Oldest version first; opening relies on this when it takes the front one.
std::vector<SavedGameMetadata> LocalGameServices::Versions(const std::string& name) const {
  std::vector<SavedGameMetadata> out;
  if (!store_) return out;
  Stmt s(store_->db,
         "SELECT version, name, description, played, modified FROM saved_games WHERE name = ?1 ORDER BY version");
  s.Bind(1, name);
  while (s.Row()) out.push_back(MetaOf(s));
  return out;
}

bool LocalGameServices::AddVersion(const std::string& name, double playedSeconds, const Bytes& data) {
  if (!store_) return false;
  Stmt s(store_->db,
         "INSERT INTO saved_games(name, description, played, modified, data) VALUES(?1, '', ?2, ?3, ?4)");
  return s.Bind(1, name).Bind(2, playedSeconds).Bind(3, NowUnixSeconds()).Bind(4, data).Run();
}

// Removes every version of the name. True also when there was none to remove.
bool LocalGameServices::DeleteSavedGame(const std::string& name) {
  if (!store_) return false;
  Stmt s(store_->db, "DELETE FROM saved_games WHERE name = ?1");
  return s.Bind(1, name).Run();
}

void LocalGameServices::ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool allowCreate,
                                              bool allowDelete, SelectDone done) {
  if (!store_ || !screens_ || !signedIn_) {
    // Being signed out is reported ahead of a missing store or missing screens.
    const SelectUIStatus why = signedIn_ ? SelectUIStatus::InternalError : SelectUIStatus::AuthenticationError;
    Later([why, done = std::move(done)] { done(why, SavedGameMetadata{}); });
    return;
  }
  GameServicesScreens::PickerRequest r;
  r.title = title;
  r.allowCreate = allowCreate;
  r.allowDelete = allowDelete;
  // Queries the store at each call, so the picker can list again after a removal and see the
  // change.
  r.list = [this, maxDisplayed] { return SavedGames(maxDisplayed); };
  r.remove = [this, allowDelete](const std::string& name) {
    if (allowDelete) DeleteSavedGame(name);
  };
  r.done = [this, done = std::move(done)](const GameServicesScreens::PickerChoice& c) {
    using Kind = GameServicesScreens::PickerChoice::Kind;
    // For "new" the name stays empty and the status stays SavedGameSelected; the caller tells a
    // new game by the empty name.
    SavedGameMetadata chosen;
    SelectUIStatus status = SelectUIStatus::SavedGameSelected;
    if (c.kind == Kind::Closed)
      status = SelectUIStatus::UserClosedUI;
    else if (c.kind == Kind::Selected)
      chosen.name = c.name;
    Later([status, chosen, done] { done(status, chosen); });
  };
  screens_->ShowPicker(std::move(r));
}

void LocalGameServices::OpenWithAutomaticConflictResolution(const std::string& name, DataSource,
                                                            ConflictResolutionStrategy strategy, OpenDone done) {
  SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
  SavedGameMetadata opened;
  if (!signedIn_) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (name.empty()) {
    status = SavedGameRequestStatus::BadInputError;
  } else if (store_) {
    std::vector<SavedGameMetadata> versions = Versions(name);
    // A missing name gets an empty version with no played time, then is read again to learn the
    // version number SQLite gave it.
    if (versions.empty() && AddVersion(name, 0.0, {})) versions = Versions(name);
    if (!versions.empty()) {
      // With version 3 at 100 s and version 5 at 250 s, UseLongestPlaytime keeps 5 and deletes 3;
      // the other strategies keep 3, the oldest.
      const SavedGameMetadata* keep = strategy == ConflictResolutionStrategy::UseLongestPlaytime
                                          ? LongestPlaytime(versions)
                                          : &versions.front();
      // Copied because keep points into versions, which ends with this block.
      opened = *keep;
      // The other versions are resolved away.
      Stmt s(store_->db, "DELETE FROM saved_games WHERE name = ?1 AND version <> ?2");
      // isOpen is set only once the other versions are gone. If the delete fails, the metadata
      // stays closed, and committing or reading with it gives BadInputError.
      if (s.Bind(1, name).Bind(2, opened.version).Run()) {
        opened.isOpen = true;
        status = SavedGameRequestStatus::Success;
      }
    }
  }
  Later([status, opened, done = std::move(done)] { done(status, opened); });
}

void LocalGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                     const Bytes& data, OpenDone done) {
  SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
  // On failure the completion receives the metadata as it was passed in, still open if it was
  // open.
  SavedGameMetadata written = game;
  if (!signedIn_) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (!game.isOpen) {
    status = SavedGameRequestStatus::BadInputError;
  } else if (store_) {
    const std::int64_t now = NowUnixSeconds();
    Stmt s(store_->db,
           "UPDATE saved_games SET description = ?1, played = ?2, modified = ?3, data = ?4 WHERE version = ?5");
    s.Bind(1, update.description).Bind(2, update.playedTimeSeconds).Bind(3, now).Bind(4, data).Bind(5, game.version);
    // An UPDATE that matches no row also completes, so the change count is what shows that the
    // version still existed. If it was deleted meanwhile, the commit ends as InternalError.
    if (s.Run() && sqlite3_changes(store_->db) == 1) {
      status = SavedGameRequestStatus::Success;
      written.description = update.description;
      written.totalTimePlayedSeconds = update.playedTimeSeconds;
      written.lastModifiedUnixSeconds = now;
      written.isOpen = false;
    }
  }
  Later([status, written, done = std::move(done)] { done(status, written); });
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadDone done) {
  SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
  Bytes data;
  if (!signedIn_) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (!game.isOpen) {
    status = SavedGameRequestStatus::BadInputError;
  } else if (store_) {
    Stmt s(store_->db, "SELECT data FROM saved_games WHERE version = ?1");
    // No row means the version is gone, which stays InternalError; a row with an empty blob is a
    // Success with no data.
    if (s.Bind(1, game.version).Row()) {
      data = s.Blob(0);
      status = SavedGameRequestStatus::Success;
    }
  }
  Later([status, data = std::move(data), done = std::move(done)] { done(status, data); });
}

LocalDateTime LocalGameServices::LocalNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool LocalGameServices::HandleBack() {
  if (!screenShowing()) return false;
  // screenShowing has already established that screens_ is not null.
  screens_->Back();
  return true;
}

void LocalGameServices::Poll() {
  // Nothing queued is the usual frame: return before making a deque, which allocates even
  // when empty. Only what was queued before this poll: a completion that asks again is
  // answered later.
  if (queue_.empty()) return;
  std::deque<std::function<void()>> due;
  // The swap leaves queue_ empty, so a completion may queue more while the loop runs without
  // disturbing it. Completions run in the order they were queued.
  due.swap(queue_);
  for (auto& fn : due) fn();
}

}  // namespace rt
