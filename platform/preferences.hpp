#pragma once
// The key-value preference store: integers and strings by key, in one SQLite file.
//
// Opening reads and checks the whole store: SQLite's integrity check, then a check value
// that every write keeps over all entries, so a file that was cut short, bit-flipped or
// overwritten in part is refused (StoreError) instead of being read as an empty or a
// different store. Opening an existing file never writes to it. A missing file becomes a
// new, empty store, made complete under a temporary name and then moved into place, so a
// store file that exists but holds no store is always damage.
//
// Reads come from what the store held when it was opened or last written, and cannot fail.
// Writes report failure as a value: a Write is one transaction, all its changes or none, and
// is on disk (WAL, synchronous=FULL) before it returns, so a process killed right after keeps
// it and one killed during it keeps the store as it was before.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// A store that cannot be opened: damaged, busy, unreadable, or not a store. The message is
// one sentence naming the file and what the player can do.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The outcome of a write: empty on success, else why it failed.
struct WriteStatus {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

class Preferences {
 public:
  // Changes that are written together, in order.
  class Batch {
   public:
    Batch& SetInt(std::string_view key, std::int64_t value);
    Batch& SetString(std::string_view key, std::string_view value);
    Batch& Delete(std::string_view key);

   private:
    friend class Preferences;
    struct Change {
      std::string key;
      std::variant<std::monostate, std::int64_t, std::string> value;  // monostate: delete
    };
    std::vector<Change> changes_;
  };

  // Opens the store in `file`, making a new empty one when the file does not exist. Throws
  // StoreError when it cannot.
  explicit Preferences(const std::string& file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool HasKey(std::string_view key) const;
  // The stored integer, at its full width, or `fallback` when the key is missing or holds no
  // integer.
  std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
  // The stored string, all of its bytes, or `fallback` when the key is missing or holds no
  // string.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // Writes the batch in one transaction.
  WriteStatus Write(const Batch& batch);
  WriteStatus SetInt(std::string_view key, std::int64_t value) { return Write(Batch().SetInt(key, value)); }
  WriteStatus SetString(std::string_view key, std::string_view value) {
    return Write(Batch().SetString(key, value));
  }
  WriteStatus DeleteKey(std::string_view key) { return Write(Batch().Delete(key)); }

  // Appends each write to `path` as two JSON lines, synced to disk: {"seq":N,"begin":{...}}
  // before the transaction with the values it writes, {"seq":N,"committed":true} once it is
  // committed. Save trials compare what a killed process left in the store with this log.
  // Throws StoreError when the log cannot be opened.
  void SetCommitLog(const std::string& path);

  const std::string& file() const { return file_; }

  // One stored value: an integer, a string, or another SQLite kind (kept, never read).
  using Value = std::variant<std::monostate, std::int64_t, std::string>;

 private:
  struct Db;
  std::string file_;
  std::unique_ptr<Db> db_;
  std::map<std::string, Value, std::less<>> values_;
  int commitLog_ = -1;
  std::uint64_t commitSeq_ = 0;
};

}  // namespace rt
