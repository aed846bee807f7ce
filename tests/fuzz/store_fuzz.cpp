// Fuzz target: opening the preference store, rt::Preferences. The store is a file on the
// player's device that anything may have damaged or replaced. The input's bytes are written
// as the store file and opened: the store must either be refused with StoreError or open,
// and then reading the keys the boot reads must not crash. Either way the file must be left
// as it was (opening an existing file never writes to it, so a refused save can be rescued).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/preferences.hpp"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own for the store file and the files SQLite puts beside it
// (-wal, -shm, -journal), in memory when the machine has /dev/shm: a file is written and
// removed for every input, thousands of times a second.
class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "lunamere-store-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("store: cannot make a scratch folder");
      std::abort();
    }
    dir_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string file() const { return (dir_ / "prefs.sqlite3").string(); }
  // Removes the store and everything SQLite or the store left beside it.
  void Clear() const {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_, ec)) fs::remove_all(e.path(), ec);
  }

 private:
  fs::path dir_;
};

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "store: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  const std::string file = scratch.file();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) Fail("cannot write the store file");
  }

  try {
    const rt::Preferences prefs(file);
    // What the boot reads: the record, the three switches.
    for (const char* key : {"Tessaline", "MusicOn", "SoundOn", "ReviewCheck"}) {
      const bool has = prefs.HasKey(key);
      const std::string text = prefs.GetString(key, "none");
      const std::int64_t value = prefs.GetInt(key, -7);
      if (!has && (text != "none" || value != -7)) Fail("a missing key read as a value");
    }
  } catch (const rt::StoreError&) {
    // Refused: the boot says so and quits, leaving the file for the player to rescue.
  }

  if (!fs::exists(file) || ReadAll(file) != bytes) Fail("opening the store changed its file");
  scratch.Clear();
  return 0;
}
