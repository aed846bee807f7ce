// Fuzz target: the command line, ParseOptions. The input is split into arguments at NUL and
// newline bytes (so a seed is one argument a line). Whatever the arguments, parsing must not
// crash; a refusal must say why, and accepted options must lie in the ranges the program
// relies on (a frame time of 1/fps, stage tables of 90 rows, at least one run).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace {

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& args) {
  std::fprintf(stderr, "options: %s\n  arguments:", what);
  for (const std::string& a : args) std::fprintf(stderr, " \"%.80s\"", a.c_str());
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) {
    args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      const char c = static_cast<char>(data[i]);
      if (c == '\0' || c == '\n')
        args.emplace_back();
      else
        args.back().push_back(c);
    }
  }

  std::string error;
  const std::optional<Options> o = ParseOptions(args, error);
  if (!o) {
    if (error.empty()) Fail("refused without a reason", args);
    return 0;
  }
  if (o->fps < kMinFps || o->fps > kMaxFps) Fail("frames per second outside their range", args);
  if (o->level && (*o->level < 0 || *o->level > 89)) Fail("a stage outside 0..89", args);
  if (o->frames && *o->frames < 0) Fail("a negative frame count", args);
  if (o->runs < 1) Fail("fewer than one run", args);
  if (o->saveEvery < 0) Fail("a negative save interval", args);
  if (!(std::isfinite(o->botNoiseMs) && o->botNoiseMs >= 0.0f && o->botNoiseMs <= 1000.0f))
    Fail("a bot timing error outside 0..1000 ms", args);
  for (long long tap : o->taps)
    if (tap < 1) Fail("a tap before the first frame", args);
  return 0;
}
