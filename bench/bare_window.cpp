// The start-up baseline: the least a game of this kind must do before its first frame is on
// screen. SDL video, a 540 × 960 window with a GL 3.3 core context, SDL2_ttf opening the
// font file given as the first argument (the game's), one clear and one swap, then exit.
// Linked with nothing of the game. Like the game, it writes the monotonic clock at its
// first swap (nanoseconds, "first_swap N") to the descriptor named by LUNAMERE_TIMING_FD.
#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
void Mark(const char* what) {
  const char* fd = std::getenv("LUNAMERE_TIMING_FD");
  if (!fd || !*fd) return;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const std::string line = std::string(what) + " " + std::to_string(t.tv_sec * 1000000000LL + t.tv_nsec) + "\n";
  if (write(std::atoi(fd), line.data(), line.size()) < 0) std::perror("bare_window: timing");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: bare_window FONT_FILE\n", stderr);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Init();
  TTF_Font* font = TTF_OpenFontIndex(argv[1], 40, 0);
  if (!font) {
    std::fprintf(stderr, "bare_window: %s\n", TTF_GetError());
    return 1;
  }
  glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  Mark("first_swap");
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
