#include "render/gl_window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <sched.h>

#include <cstdlib>
#include <string>

namespace render {

namespace {
bool g_videoUp = false;

// Mesa's software rasteriser (llvmpipe) starts one thread per online core, wherever the
// process may run. On many cores the game's small frames gain nothing from more than a few:
// measured at 540 x 960 on 15 cores, 4 threads draw at the same 50 fps as 15 for about a
// fifth less processor time. On few cores (2 given to the process) one thread a core was no
// faster than llvmpipe's own count, so it is left alone there. The count is read when the
// first context is made; a player who set LP_NUM_THREADS keeps theirs.
constexpr int kRasterThreads = 4;

void CapRasterThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0 || CPU_COUNT(&set) <= kRasterThreads) return;
  setenv("LP_NUM_THREADS", std::to_string(kRasterThreads).c_str(), 0);
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const WindowOptions& o, std::string& error) {
  if (!g_videoUp) {
    CapRasterThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no video: ") + SDL_GetError();
      return nullptr;
    }
    g_videoUp = true;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // Desktop GL 3.3 core first; the same shaders also compile as GLSL ES 3.00 for phones.
  struct Attempt {
    int profile, major, minor;
    bool gles;
  } attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  for (const Attempt& a : attempts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) {
      error = std::string("no window: ") + SDL_GetError();
      return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = a.gles;
      break;
    }
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  w->glslHeader_ = w->gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

void GlWindow::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

std::unique_ptr<GlWindow> OpenOffscreenWindow(int width, int height, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  auto w = GlWindow::Create(o, error);
  if (!w) return nullptr;
  int dw = 0, dh = 0;
  w->DrawableSize(dw, dh);
  if (dw != width || dh != height) {
    error = "offscreen drawable is " + std::to_string(dw) + " x " + std::to_string(dh);
    return nullptr;
  }
  return w;
}

}  // namespace render
