#include "platform/preferences.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace rt {

namespace {

// One prepared statement, reset after every use.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("preference store: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() { return stmt_; }
  void BindText(int i, std::string_view s) {
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  // Runs a statement that returns no rows; throws on failure.
  void Run() {
    const int rc = sqlite3_step(stmt_);
    Reset();
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("preference store: ") + sqlite3_errmsg(db_));
  }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

sqlite3* Open(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error("preference store " + file + ": " + msg);
  }
  sqlite3_busy_timeout(db, 2000);
  // WAL with FULL sync: each committed write is on disk before the call returns and
  // survives both a killed process and a power loss.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);";
  char* err = nullptr;
  if (sqlite3_exec(db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    sqlite3_close(db);
    throw std::runtime_error("preference store " + file + ": " + msg);
  }
  return db;
}

}  // namespace

struct Preferences::Db {
  explicit Db(const std::string& file)
      : db(Open(file)),
        has(db, "SELECT 1 FROM prefs WHERE key = ?1"),
        getInt(db, "SELECT int_value FROM prefs WHERE key = ?1"),
        getStr(db, "SELECT str_value FROM prefs WHERE key = ?1"),
        setInt(db,
               "INSERT INTO prefs(key, int_value, str_value) VALUES(?1, ?2, NULL) "
               "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, str_value = NULL"),
        setStr(db,
               "INSERT INTO prefs(key, int_value, str_value) VALUES(?1, NULL, ?2) "
               "ON CONFLICT(key) DO UPDATE SET int_value = NULL, str_value = excluded.str_value"),
        del(db, "DELETE FROM prefs WHERE key = ?1") {}
  ~Db() {
    // Statements are finalised by their destructors, which run after this body; close_v2
    // waits for them.
    sqlite3_close_v2(db);
  }
  sqlite3* db;
  Statement has, getInt, getStr, setInt, setStr, del;
};

Preferences::Preferences(const std::string& file) : file_(file), db_(std::make_unique<Db>(file)) {}
Preferences::~Preferences() = default;

bool Preferences::HasKey(std::string_view key) const {
  auto& s = db_->has;
  s.BindText(1, key);
  const bool found = sqlite3_step(s.get()) == SQLITE_ROW;
  s.Reset();
  return found;
}

std::int64_t Preferences::GetInt(std::string_view key, std::int64_t fallback) const {
  auto& s = db_->getInt;
  s.BindText(1, key);
  std::int64_t v = fallback;
  if (sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_type(s.get(), 0) == SQLITE_INTEGER)
    v = sqlite3_column_int64(s.get(), 0);
  s.Reset();
  return v;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto& s = db_->getStr;
  s.BindText(1, key);
  std::string v(fallback);
  if (sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_type(s.get(), 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    v.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
  }
  s.Reset();
  return v;
}

void Preferences::SetInt(std::string_view key, std::int64_t value) {
  auto& s = db_->setInt;
  s.BindText(1, key);
  sqlite3_bind_int64(s.get(), 2, value);
  s.Run();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  auto& s = db_->setStr;
  s.BindText(1, key);
  s.BindText(2, value);
  s.Run();
}

void Preferences::DeleteKey(std::string_view key) {
  auto& s = db_->del;
  s.BindText(1, key);
  s.Run();
}

}  // namespace rt
