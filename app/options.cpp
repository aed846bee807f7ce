#include "app/options.hpp"

#include <charconv>

const char* const kUsage =
    "usage: lunamere [--headless] [--data-dir DIR] [--frames N] [--seed S] [--fps F]\n"
    "  --headless      run the game without a window (the only mode so far)\n"
    "  --data-dir DIR  keep the save in DIR (default $XDG_DATA_HOME/lunamere or ~/.local/share/lunamere)\n"
    "  --frames N      quit after N frames, as fast as the machine allows; without it the game\n"
    "                  runs in real time until interrupted\n"
    "  --seed S        seed every random choice with S, so the run can be repeated\n"
    "  --fps F         frames per second of the fixed frame time (default 50)\n";

namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      o.dataDir = *v;
    } else if (a == "--frames") {
      const std::string* v = value("a number of frames");
      long long n = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, n) || n < 0) {
        error = "--frames needs a number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seed") {
      const std::string* v = value("a seed");
      std::uint64_t s = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, s)) {
        error = "--seed needs a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--fps") {
      const std::string* v = value("frames per second");
      int f = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, f) || f < 1 || f > 1000) {
        error = "--fps needs frames per second between 1 and 1000, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.fps = f;
    } else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}
