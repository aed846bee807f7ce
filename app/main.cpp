// The lunamere program: parses the command line and starts the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless.hpp"
#include "app/options.hpp"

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
  if (!options->headless)
    std::fputs("lunamere: the desktop window is not built yet; running headless.\n", stderr);
  return RunHeadless(*options);
}
