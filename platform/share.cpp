/*
 * Send tries the picture first and turns to the text only when no picture file is there, so one
 * call yields one outcome. The copy reports failure as an empty path, which Send maps to Failed.
 * The time is passed in, through clock_ for Send, so a caller can fix the names.
 */
#include "platform/share.hpp"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace rt {

long long WallClockSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string CopyIntoFolderStamped(const std::string& file, const std::string& folder, long long nowSeconds,
                                  const std::string& prefix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With `ec` passed, a path that cannot be examined counts as absent instead of throwing.
  if (file.empty() || folder.empty() || !fs::is_regular_file(file, ec) || !fs::is_directory(folder, ec)) return {};
  const std::time_t t = static_cast<std::time_t>(nowSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = folder + "/" + prefix + "-" + stamp;
  // Two pictures in the same second get their own names; an existing picture is never replaced.
  for (int n = 0; n < 1000; ++n) {
    // The third picture of one second has n = 2 and ends in "-2.png".
    const std::string path = base + (n ? "-" + std::to_string(n) : std::string()) + ".png";
    if (fs::exists(path, ec)) continue;
    // With `none`, a file created since the check above makes the copy fail, and no further name
    // is tried.
    if (fs::copy_file(file, path, fs::copy_options::none, ec)) return path;
    return {};
  }
  return {};
}

std::string CopyIntoFolderStamped(const std::string& file, const std::string& folder) {
  return CopyIntoFolderStamped(file, folder, WallClockSeconds());
}

ShareOutcome DesktopShare::Send(const ShareIntent& intent) {
  if (!intent.stream.empty()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(intent.stream, ec)) {
      const std::string path = CopyIntoFolderStamped(intent.stream, intent.pictureFolder, clock_());
      if (path.empty()) return {ShareOutcome::Kind::Failed, {}};
      return {ShareOutcome::Kind::PictureSaved, path};
    }
    // The picture is gone: the text alone goes, as a phone sends the intent without it.
  }
  if (intent.text.empty()) return {ShareOutcome::Kind::Nothing, {}};
  // Calling an empty std::function would throw, so it is tested first.
  if (!setClipboard_ || !setClipboard_(intent.text)) return {ShareOutcome::Kind::Failed, {}};
  return {ShareOutcome::Kind::TextCopied, {}};
}

}  // namespace rt
