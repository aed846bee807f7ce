// Start-up to the first drawn frame: the game (window, GL context, renderer, font, sound,
// scene, boot, first frame drawn) beside a bare SDL + OpenGL window that opens the same font
// and clears once. Offscreen and with the dummy sound driver, so no display or sound server
// is needed. Prints the ratio (goal ≤ 1.5) and exits 1 when it is missed.
#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/desktop.hpp"
#include "boot/Data.hpp"
#include "render/text_fonts.hpp"
#include "run/MainCamera.hpp"

namespace {

constexpr int kRepeats = 7;

double Seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Game() {
  char dir[] = "/tmp/lunamere-startup-XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  const auto t0 = std::chrono::steady_clock::now();
  double took;
  {
    DesktopApp app;
    Options o;
    o.dataDir = dir;
    o.seed = 1;
    o.frames = 1;
    std::string error;
    if (!app.Open(o, error)) {
      std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
      std::exit(1);
    }
    app.Step();
    glFinish();
    took = Seconds(t0);
    app.Close();
  }
  std::filesystem::remove_all(dir);
  return took;
}

double Bare(const std::string& font) {
  const auto t0 = std::chrono::steady_clock::now();
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext c = SDL_GL_CreateContext(w);
  TTF_Init();
  TTF_Font* f = TTF_OpenFontIndex(font.c_str(), 40, 0);
  glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  SDL_GL_SwapWindow(w);
  const double took = Seconds(t0);
  TTF_CloseFont(f);
  TTF_Quit();
  SDL_GL_DeleteContext(c);
  SDL_DestroyWindow(w);
  return took;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string font = render::FindCjkFontFile(false);
  std::vector<double> game, bare;
  Bare(font);  // the first run of each pays for loading drivers from disk; not counted
  Game();
  for (int i = 0; i < kRepeats; ++i) {
    bare.push_back(Bare(font));
    game.push_back(Game());
  }
  const double g = Median(game), b = Median(bare);
  std::printf("start-up to the first drawn frame: game %.1f ms, bare SDL + GL window with the font %.1f ms\n", g * 1e3,
              b * 1e3);
  std::printf("game / bare: %.2f (goal <= 1.5)\n", g / b);
  return g / b <= 1.5 ? 0 : 1;
}
