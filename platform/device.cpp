/*
 * Works out the data folder from the environment, creates the files folder beneath it, and holds
 * the app's exit state, last link and warnings. Quit and FailExit share one status and cause, so
 * their order decides which reason is reported.
 */
#include "platform/device.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace rt {

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lunamere";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/lunamere";
}

// "/tmp/a//" gives "/tmp/a/files"; the size test keeps a lone "/" from being emptied.
Device::Device(std::string dataDir) : dataDir_(std::move(dataDir)) {
  while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
  persistentDataPath_ = dataDir_ + "/files";
  CreateDirectory(persistentDataPath_);
}

bool Device::CreateDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The answer comes from this check because create_directories returns false for a folder that
  // already exists.
  return std::filesystem::is_directory(path, ec);
}

bool Device::DirectoryExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool Device::WriteAllBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write failure shows in the state returned below.
  out.close();
  return static_cast<bool>(out);
}

void Device::OpenLink(std::string url) {
  lastLink_ = std::move(url);
  if (!lastLink_.empty()) linkOpener_->Open(lastLink_);
}

void Device::Quit(int exitStatus, std::string cause) {
  if (quitRequested_) return;  // the first reason to quit is the one reported
  quitRequested_ = true;
  exitStatus_ = exitStatus;
  quitCause_ = std::move(cause);
}

void Device::FailExit(std::string cause) {
  quitRequested_ = true;
  // After Quit(0) this still ends as status 1 with the new cause; an earlier non-zero status keeps
  // its own.
  if (exitStatus_ != 0) return;
  exitStatus_ = 1;
  quitCause_ = std::move(cause);
}

void Device::Warn(std::string line) {
  std::fprintf(stderr, "lunamere: %s\n", line.c_str());
  std::fflush(stderr);
  warnings_.push_back(std::move(line));
}

std::string Device::language() const {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    // The search ends here, so a later LANG is not consulted and the result is "en".
    if (s == "C" || s == "POSIX") break;
    // "ko_KR.UTF-8" is cut to "ko_KR", then becomes "ko-KR".
    s = s.substr(0, s.find_first_of(".@"));
    for (char& c : s)
      if (c == '_') c = '-';
    return s;
  }
  return "en";
}

}  // namespace rt
