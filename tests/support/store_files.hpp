#pragma once
// Raw access to a preference store file for tests: its bytes, SQL run past the store's own
// checks (to make stores of older or foreign writers), and another connection that holds the
// write lock as a second program would.
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

std::string ReadBytes(const std::string& file);
void WriteBytes(const std::string& file, std::string_view bytes);
// Offsets of every occurrence of `needle` in `bytes`.
std::vector<std::size_t> FindAll(std::string_view bytes, std::string_view needle);
// Runs SQL on the file with a plain SQLite connection; throws on failure.
void ExecSql(const std::string& file, const std::string& sql);

// Holds the store's write lock (BEGIN IMMEDIATE) until destroyed.
class WriteLockHolder {
 public:
  explicit WriteLockHolder(const std::string& file);
  ~WriteLockHolder();
  WriteLockHolder(const WriteLockHolder&) = delete;
  WriteLockHolder& operator=(const WriteLockHolder&) = delete;

 private:
  sqlite3* db_ = nullptr;
};
