#include "platform/preferences.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/json.hpp"

namespace rt {

namespace {

// The entry that holds the check value over every other entry. No game key has a dot.
constexpr std::string_view kCheckKey = "lunamere.check";

// One column of a stored row, as SQLite returned it.
struct Cell {
  int type = SQLITE_NULL;
  std::int64_t i = 0;
  double d = 0.0;
  std::string bytes;  // TEXT or BLOB
};
struct Row {
  Cell intCol, strCol;
};
using Rows = std::map<std::string, Row, std::less<>>;

// FNV-1a, 64 bits: enough to tell a damaged file from a good one, which is all it is for.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ull;
  }
  void Add64(std::uint64_t v) {
    unsigned char b[8];
    for (int k = 0; k < 8; ++k) b[k] = static_cast<unsigned char>(v >> (8 * k));
    Add(b, 8);
  }
  void AddCell(const Cell& c) {
    const unsigned char t = static_cast<unsigned char>(c.type);
    Add(&t, 1);
    switch (c.type) {
      case SQLITE_INTEGER:
        Add64(static_cast<std::uint64_t>(c.i));
        break;
      case SQLITE_FLOAT: {
        std::uint64_t bits;
        std::memcpy(&bits, &c.d, 8);
        Add64(bits);
        break;
      }
      case SQLITE_TEXT:
      case SQLITE_BLOB:
        Add64(c.bytes.size());
        Add(c.bytes.data(), c.bytes.size());
        break;
      default:
        break;
    }
  }
};

// The check value over every entry but the check itself, in key order.
std::int64_t CheckValue(const Rows& rows) {
  Fnv f;
  for (const auto& [key, row] : rows) {
    if (key == kCheckKey) continue;
    f.Add64(key.size());
    f.Add(key.data(), key.size());
    f.AddCell(row.intCol);
    f.AddCell(row.strCol);
  }
  return static_cast<std::int64_t>(f.h);
}

Cell IntCell(std::int64_t v) {
  Cell c;
  c.type = SQLITE_INTEGER;
  c.i = v;
  return c;
}
Cell TextCell(std::string_view s) {
  Cell c;
  c.type = SQLITE_TEXT;
  c.bytes.assign(s);
  return c;
}

Preferences::Value ValueOf(const Row& r) {
  if (r.intCol.type == SQLITE_INTEGER) return r.intCol.i;
  if (r.strCol.type == SQLITE_TEXT) return r.strCol.bytes;
  return std::monostate{};
}

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStmt {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

std::string ErrorText(sqlite3* db, int rc) {
  // The connection's message names the cause ("database disk image is malformed", "database
  // or disk is full"); the code's text is the fallback when the connection has none.
  const char* msg = db ? sqlite3_errmsg(db) : nullptr;
  return msg && *msg && std::strcmp(msg, "not an error") != 0 ? msg : sqlite3_errstr(rc);
}

// A cause fit for one line: SQLite's messages can quote text from a damaged file (its schema,
// its pages), which may hold line breaks, control bytes or broken UTF-8.
std::string OneLine(const std::string& text) {
  std::string out;
  for (unsigned char c : text) out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  if (out.size() > 200) out = out.substr(0, 200) + "...";
  return out;
}

// What the player reads when the store cannot be opened.
[[noreturn]] void Refuse(const std::string& file, int rc, const std::string& cause) {
  const std::string detail = OneLine(cause);
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw StoreError("the save file " + file + " is in use by another program (" + detail +
                       "); close that program and start the game again");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_EMPTY:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_ERROR:
      throw StoreError("the save file " + file + " is damaged (" + detail +
                       "); put back a backup copy to keep your progress, or move the file away to start "
                       "as a new player");
    default:
      throw StoreError("the save file " + file + " cannot be read (" + detail +
                       "); check the folder's permissions and free space, then start the game again");
  }
}

// Reads every row. Returns SQLITE_DONE, or the error code with `error` set.
int ReadRows(sqlite3* db, Rows& rows, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, int_value, str_value FROM prefs", -1, &raw, nullptr);
  StmtHandle stmt(raw);
  if (rc != SQLITE_OK) {
    error = ErrorText(db, rc);
    return rc;
  }
  auto cell = [&](int col) {
    Cell c;
    c.type = sqlite3_column_type(raw, col);
    if (c.type == SQLITE_INTEGER) {
      c.i = sqlite3_column_int64(raw, col);
    } else if (c.type == SQLITE_FLOAT) {
      c.d = sqlite3_column_double(raw, col);
    } else if (c.type == SQLITE_TEXT || c.type == SQLITE_BLOB) {
      const void* p = c.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(raw, col))
                                            : sqlite3_column_blob(raw, col);
      // Every byte, NULs included: the length, not the first NUL, ends a value.
      const int n = sqlite3_column_bytes(raw, col);
      if (p && n > 0) c.bytes.assign(static_cast<const char*>(p), static_cast<std::size_t>(n));
    }
    return c;
  };
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (sqlite3_column_type(raw, 0) == SQLITE_NULL) continue;  // no key: nothing can read it
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    rows[std::move(key)] = Row{cell(1), cell(2)};
  }
  if (rc != SQLITE_DONE) error = ErrorText(db, rc);
  return rc;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) error = msg ? msg : ErrorText(db, rc);
  sqlite3_free(msg);
  return rc;
}

void RemoveWithSiblings(const std::string& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((file + suffix).c_str());
}

void SyncFolderOf(const std::string& file) {
  const auto slash = file.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Makes a complete empty store under a temporary name and moves it to `file`, so that a
// store file is never seen half made.
void CreateStore(const std::string& file) {
  const std::string temp = file + ".new";
  RemoveWithSiblings(temp);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbHandle db(raw);
  std::string error;
  if (rc == SQLITE_OK) {
    const std::string sql =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "BEGIN;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
        "INSERT INTO prefs(key, int_value) VALUES('" +
        std::string(kCheckKey) + "', " + std::to_string(CheckValue({})) + ");COMMIT;";
    rc = Exec(raw, sql.c_str(), error);
  } else {
    error = ErrorText(raw, rc);
  }
  const int closeRc = sqlite3_close(db.release());  // checkpoints the log into the file
  if (rc == SQLITE_OK && closeRc != SQLITE_OK) {
    rc = closeRc;
    error = sqlite3_errstr(closeRc);
  }
  if (rc == SQLITE_OK && std::rename(temp.c_str(), file.c_str()) != 0) {
    rc = SQLITE_CANTOPEN;
    error = std::strerror(errno);
  }
  if (rc != SQLITE_OK) {
    RemoveWithSiblings(temp);
    throw StoreError("the save file " + file + " cannot be created (" + error +
                     "); check that its folder exists and is writable and that the disk has space");
  }
  SyncFolderOf(file);
}

std::string Hex(std::int64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

struct Preferences::Db {
  DbHandle db;
  bool walChecked = false;  // the store is known to be in WAL mode
};

Preferences::Batch& Preferences::Batch::SetInt(std::string_view key, std::int64_t value) {
  changes_.push_back({std::string(key), value});
  return *this;
}
Preferences::Batch& Preferences::Batch::SetString(std::string_view key, std::string_view value) {
  changes_.push_back({std::string(key), std::string(value)});
  return *this;
}
Preferences::Batch& Preferences::Batch::Delete(std::string_view key) {
  changes_.push_back({std::string(key), std::monostate{}});
  return *this;
}

Preferences::Preferences(const std::string& file) : file_(file), db_(std::make_unique<Db>()) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) {
    if (errno != ENOENT)
      throw StoreError("the save file " + file + " cannot be read (" + std::strerror(errno) +
                       "); check the folder's permissions, then start the game again");
    CreateStore(file);
  } else if (S_ISREG(st.st_mode) && st.st_size == 0) {
    // A store is never empty once made (see CreateStore): an empty file is one cut to nothing.
    Refuse(file, SQLITE_CORRUPT, "the file is empty");
  }

  // The header's write and read versions (bytes 18 and 19) are 1 or 2 in every file SQLite
  // writes. A larger one makes SQLite open the file read-only and quietly refuse every save,
  // so a whole session would be lost: it is damage, and said so now.
  {
    unsigned char header[20] = {};
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool full = fd >= 0 && pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    if (fd >= 0) close(fd);
    if (full && std::memcmp(header, "SQLite format 3", 16) == 0 && (header[18] > 2 || header[19] > 2))
      Refuse(file, SQLITE_CORRUPT, "its header names a file format version this game does not know");
  }

  sqlite3* raw = nullptr;
  // Read-write without create: the file is there. A file the player cannot write is opened
  // read-only by SQLite; saves then fail and say so, and the game goes on.
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  db_->db.reset(raw);
  if (rc != SQLITE_OK) Refuse(file, rc, ErrorText(raw, rc));
  // Until this process has written, closing must not fold a log left by a killed process
  // into the file: a store that is refused below stays exactly as it was.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 2000);
  std::string error;
  // FULL: each commit is on disk before the write returns, and survives a power loss too.
  if ((rc = Exec(raw, "PRAGMA synchronous=FULL", error)) != SQLITE_OK) Refuse(file, rc, error);

  // The whole check, not the quick one: a damaged key index answers a look-up with "no
  // row", and only the full check compares the index with the table. A store is a few pages.
  {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &s, nullptr);
    StmtHandle check(s);
    if (rc != SQLITE_OK) Refuse(file, rc, ErrorText(raw, rc));
    std::string problems;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      // Each row may hold several lines; the player gets them as one.
      std::string text = t ? t : "";
      std::size_t at = 0;
      while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line == "ok" || line.starts_with("*** in database")) continue;
        problems += (problems.empty() ? "" : "; ") + line;
      }
    }
    if (rc != SQLITE_DONE) Refuse(file, rc, ErrorText(raw, rc));
    if (!problems.empty()) Refuse(file, SQLITE_CORRUPT, problems);
  }

  Rows rows;
  if ((rc = ReadRows(raw, rows, error)) != SQLITE_DONE) Refuse(file, rc, error);
  if (auto it = rows.find(kCheckKey); it != rows.end()) {
    if (it->second.intCol.type != SQLITE_INTEGER || it->second.intCol.i != CheckValue(rows))
      Refuse(file, SQLITE_CORRUPT, "its contents do not match their check value");
  }
  // A store without a check value was written before stores had one; it is read as it is
  // and gains one at its next write.
  for (const auto& [key, row] : rows)
    if (key != kCheckKey) values_.emplace(key, ValueOf(row));
}

Preferences::~Preferences() {
  if (commitLog_ >= 0) close(commitLog_);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int64_t Preferences::GetInt(std::string_view key, std::int64_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<std::int64_t>(&it->second);
  return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

void Preferences::SetCommitLog(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw StoreError("cannot open the save log " + path + ": " + std::strerror(errno));
  if (commitLog_ >= 0) close(commitLog_);
  commitLog_ = fd;
}

WriteStatus Preferences::Write(const Batch& batch) {
  sqlite3* db = db_->db.get();
  StmtHandle upsert, del;
  auto fail = [&](const std::string& why) {
    upsert.reset();
    del.reset();
    if (!sqlite3_get_autocommit(db)) {
      std::string ignored;
      Exec(db, "ROLLBACK", ignored);
    }
    return WriteStatus{"the save file " + file_ + " could not be written (" + why + ")"};
  };
  auto log = [&](const Json& line) {
    if (commitLog_ < 0) return;
    const std::string text = line.dump() + "\n";
    // One write(2) per line: O_APPEND keeps lines whole; synced so a power cut keeps them too.
    [[maybe_unused]] const ssize_t n = ::write(commitLog_, text.data(), text.size());
    fdatasync(commitLog_);
  };

  std::string error;
  int rc;
  if (!db_->walChecked) {
    // A store in another journal mode (an older or foreign one) turns to WAL at its first
    // write, never at opening: a start-up that fails must leave the file as it was.
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", error)) != SQLITE_OK) return fail(error);
    db_->walChecked = true;
  }

  const std::uint64_t seq = ++commitSeq_;
  if (commitLog_ >= 0) {
    Json values = Json::object();
    for (const auto& c : batch.changes_) {
      if (const auto* i = std::get_if<std::int64_t>(&c.value))
        values[c.key] = *i;
      else if (const auto* s = std::get_if<std::string>(&c.value))
        values[c.key] = *s;
      else
        values[c.key] = nullptr;
    }
    log(Json{{"pid", static_cast<long long>(getpid())}, {"seq", seq}, {"begin", values}});
  }

  // Read the rows inside the transaction: the check value covers what is stored now, even
  // if another connection wrote since this one opened.
  if ((rc = Exec(db, "BEGIN IMMEDIATE", error)) != SQLITE_OK) return fail(error);
  Rows rows;
  if ((rc = ReadRows(db, rows, error)) != SQLITE_DONE) return fail(error);

  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "INSERT INTO prefs(key, int_value, str_value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, "
                          "str_value = excluded.str_value",
                          -1, &raw, nullptr);
  upsert.reset(raw);
  if (rc != SQLITE_OK) return fail(ErrorText(db, rc));
  sqlite3_stmt* rawDel = nullptr;
  rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &rawDel, nullptr);
  del.reset(rawDel);
  if (rc != SQLITE_OK) return fail(ErrorText(db, rc));

  auto put = [&](std::string_view key, const Row& row) {
    sqlite3_reset(raw);
    sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (row.intCol.type == SQLITE_INTEGER)
      sqlite3_bind_int64(raw, 2, row.intCol.i);
    else
      sqlite3_bind_null(raw, 2);
    if (row.strCol.type == SQLITE_TEXT)
      sqlite3_bind_text(raw, 3, row.strCol.bytes.data(), static_cast<int>(row.strCol.bytes.size()),
                        SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(raw, 3);
    return sqlite3_step(raw);
  };

  for (const auto& c : batch.changes_) {
    if (const auto* i = std::get_if<std::int64_t>(&c.value)) {
      Row row{IntCell(*i), Cell{}};
      if ((rc = put(c.key, row)) != SQLITE_DONE) return fail(ErrorText(db, rc));
      rows[c.key] = std::move(row);
    } else if (const auto* s = std::get_if<std::string>(&c.value)) {
      Row row{Cell{}, TextCell(*s)};
      if ((rc = put(c.key, row)) != SQLITE_DONE) return fail(ErrorText(db, rc));
      rows[c.key] = std::move(row);
    } else {
      sqlite3_reset(rawDel);
      sqlite3_bind_text(rawDel, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_TRANSIENT);
      if ((rc = sqlite3_step(rawDel)) != SQLITE_DONE) return fail(ErrorText(db, rc));
      rows.erase(c.key);
    }
  }
  const std::int64_t check = CheckValue(rows);
  if ((rc = put(kCheckKey, Row{IntCell(check), Cell{}})) != SQLITE_DONE) return fail(ErrorText(db, rc));
  upsert.reset();
  del.reset();
  if ((rc = Exec(db, "COMMIT", error)) != SQLITE_OK) return fail(error);

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  values_.clear();
  for (const auto& [key, row] : rows)
    if (key != kCheckKey) values_.emplace(key, ValueOf(row));
  if (commitLog_ >= 0)
    log(Json{{"pid", static_cast<long long>(getpid())}, {"seq", seq}, {"committed", true}, {"check", Hex(check)}});
  return {};
}

}  // namespace rt
