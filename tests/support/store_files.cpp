/*
 * Reads, writes and searches raw bytes, and reaches SQLite files over connections of its own.
 * Failing to open or write a file, or to run the SQL, throws a runtime_error that names the file.
 * WriteLockHolder keeps one transaction open from constructor to destructor, so other connections
 * cannot write meanwhile.
 */
#include "support/store_files.hpp"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file);
}

std::vector<std::size_t> FindAll(std::string_view bytes, std::string_view needle) {
  std::vector<std::size_t> at;
  // Moving on by one byte keeps overlapping matches: "aa" in "aaa" gives 0 and 1.
  for (std::size_t p = bytes.find(needle); p != std::string_view::npos; p = bytes.find(needle, p + 1)) at.push_back(p);
  return at;
}

void ExecSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  char* err = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // Copied before the free and close below, which end the life of SQLite's own message.
  const std::string msg = err ? err : sqlite3_errmsg(db);
  sqlite3_free(err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("sql on " + file + ": " + msg);
}

WriteLockHolder::WriteLockHolder(const std::string& file) {
  // Without the create flag, a missing file fails here instead of becoming a new database.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string msg = sqlite3_errmsg(db_);
    // The destructor does not run when a constructor throws, so the connection is closed here.
    sqlite3_close(db_);
    throw std::runtime_error("cannot lock " + file + ": " + msg);
  }
}

WriteLockHolder::~WriteLockHolder() {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}
