#pragma once
// The key-value preference store: integers and strings by key, in one SQLite file.
// Every write is committed durably before the call returns, so a process killed right
// after a save keeps it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Preferences {
 public:
  // Opens (creating when missing) the store in `file`. Throws std::runtime_error when the
  // file cannot be opened or is not a preference store.
  explicit Preferences(const std::string& file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool HasKey(std::string_view key) const;
  // The stored integer, or `fallback` when the key is missing or holds no integer.
  std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
  // The stored string, or `fallback` when the key is missing or holds no string.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int64_t value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  const std::string& file() const { return file_; }

 private:
  struct Db;
  std::string file_;
  std::unique_ptr<Db> db_;
};

}  // namespace rt
