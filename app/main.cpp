// The lunamere program: parses the command line and starts the game in a window, or
// headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop.hpp"
#include "app/headless.hpp"
#include "app/options.hpp"

namespace {
bool HaveDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  // A video driver chosen by hand (offscreen, for tests and screenshots) needs no display.
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "lunamere: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options->headless && !options->screenshot.empty()) {
    // Nothing is drawn without the window: a picture asked for would silently not be made.
    std::fprintf(stderr, "lunamere: --screenshot draws in the window; run without --headless (SDL_VIDEODRIVER=offscreen needs no display)\n");
    return 2;
  }
  if (options->headless) return RunHeadless(*options);
  if (!options->screenshot.empty() && !options->frames) {
    std::fprintf(stderr, "lunamere: --screenshot needs --frames N (the frame to capture)\n");
    return 2;
  }
  if (!HaveDisplay()) {
    std::fputs(
        "lunamere: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
        "  To play without a window: lunamere --headless [--level L] [--autoplay]\n"
        "  To draw without a display: SDL_VIDEODRIVER=offscreen lunamere --frames N --screenshot shot.png\n",
        stderr);
    return 1;
  }
  return RunDesktop(*options);
}
