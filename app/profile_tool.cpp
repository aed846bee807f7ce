// lunamere-profile: writes a player profile into a data folder, for screenshots and trials
// that start from a given stage and balance (scripts/gallery).
//
//   lunamere-profile DIR RECORD [KEY=N ...]
//
// RECORD is the save record as the game keeps it, e.g.
// '{"fishLevel":40,"fishCoin":5000,"SpeedDown_Count":3,"LineBlank_Count":3,"ChampionCar_Count":12}';
// KEY=N sets one of the integer preferences (ReviewCheck, MusicOn, SoundOn).
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/json.hpp"
#include "platform/preferences.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: lunamere-profile DIR RECORD [ReviewCheck=N] [MusicOn=N] [SoundOn=N]\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const std::string record = argv[2];
  const rt::Json parsed = rt::Json::parse(record, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    std::fputs("lunamere-profile: the record is not a JSON object\n", stderr);
    return 2;
  }
  rt::Preferences::Batch batch;
  batch.SetString("Tessaline", record);
  for (int i = 3; i < argc; ++i) {
    const std::string kv = argv[i];
    const std::size_t eq = kv.find('=');
    const std::string key = kv.substr(0, eq);
    if (eq == std::string::npos || (key != "ReviewCheck" && key != "MusicOn" && key != "SoundOn")) {
      std::fprintf(stderr, "lunamere-profile: expected ReviewCheck=N, MusicOn=N or SoundOn=N, not \"%s\"\n", kv.c_str());
      return 2;
    }
    batch.SetInt(key, std::stoll(kv.substr(eq + 1)));
  }
  try {
    std::filesystem::create_directories(dir + "/files");
    rt::Preferences prefs(dir + "/files/prefs.sqlite3");
    const rt::WriteStatus status = prefs.Write(batch);
    if (!status) {
      std::fprintf(stderr, "lunamere-profile: %s\n", status.error.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lunamere-profile: %s\n", e.what());
    return 1;
  }
  return 0;
}
