#include "app/desktop.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

#include "app/program.hpp"
#include "app/road_tap.hpp"
#include "content/SoundSynth.hpp"
#include "content/Sounds.hpp"
#include "platform/audio_sdl.hpp"
#include "platform/instance_lock.hpp"
#include "platform/link_opener.hpp"
#include "platform/screen_capture.hpp"
#include "platform/share.hpp"
#include "platform/scene.hpp"
#include "platform/text_field.hpp"
#include "render/canvas.hpp"
#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "render/sprites.hpp"
#include "render/text_engine.hpp"
#include "text/Localizing.hpp"

namespace {
void InstallDesktopServices(rt::Scene& scene, render::GlWindow& window);

// For the start-up benchmark: when LUNAMERE_TIMING_FD names an open descriptor, a line
// "WHAT NANOSECONDS" (the monotonic clock) at the first swap, the quit and the end's save.
void MarkTime(const char* what) {
  static const int fd = [] {
    const char* v = std::getenv("LUNAMERE_TIMING_FD");
    return v && *v ? std::atoi(v) : -1;
  }();
  if (fd < 0) return;
  const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch()).count();
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%s %lld\n", what, ns);
  if (write(fd, line, static_cast<std::size_t>(n)) < 0) std::perror("lunamere: timing");
}
}

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() {
  // GL objects go before the context, the scene before the audio device it plays through.
  renderer_.reset();
  program_.reset();
  window_.reset();
  lock_.reset();  // last: the folder is free once nothing of this game uses it
}

bool DesktopApp::Open(const Options& options, std::string& error) {
  options_ = options;
  if (options_.dataDir.empty()) options_.dataDir = rt::DefaultDataDir();
  // Before anything opens: a second game on the same folder would overwrite the first's
  // progress when it quits.
  lock_ = rt::InstanceLock::Acquire(options_.dataDir, error);
  if (!lock_) {
    lockRefused_ = true;
    return false;
  }
  // Four things at once, as none needs another: the pictures that need no font are painted on
  // a worker; the sound device opens (and the music, which the boot starts, is made) on
  // another; the scene is built on a third; this thread makes the window, the GL context and
  // the renderer, which SDL and GL want on the main thread.
  render::Sprites::PaintAhead();
  std::future<rt::OpenedAudio> audioOpening =
      rt::StartOpeningSdlAudio(content::SynthesizeClipUntil, {*content::MusicClip()});
  std::future<std::unique_ptr<Program>> building =
      std::async(std::launch::async, [this] { return std::make_unique<Program>(options_); });
  render::WindowOptions wo;
  wo.title = "Lunamere";
  if (options_.windowWidth > 0) {
    wo.width = options_.windowWidth;
    wo.height = options_.windowHeight;
  }
  window_ = render::GlWindow::Create(wo, error);
  if (!window_) return false;
  try {
    renderer_ = std::make_unique<render::Renderer>(window_->glslHeader());
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }

  program_ = building.get();
  rt::OpenedAudio audio = audioOpening.get();
  if (audio.audio) {
    sound_ = audio.audio.get();
    // Nothing has played yet (the program runs nothing before its first frame).
    scene().SetAudio(std::move(audio.audio));
  } else {
    std::fprintf(stderr, "lunamere: no sound (%s); playing silent\n", audio.error.c_str());
  }
  if (!program_->startError().empty()) {
    error = program_->startError();
    startRefused_ = true;
    return false;
  }
  InstallDesktopServices(scene(), *window_);
  lastFrame_ = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  return true;
}

// The window's links, shares and screenshots: links open with the desktop's opener, a shared
// link goes to the clipboard, and screenshots read the window's drawn frames.
namespace {
void InstallDesktopServices(rt::Scene& scene, render::GlWindow& window) {
  rt::Device& device = scene.device();
  device.SetLinkOpener(std::make_unique<rt::SpawnLinkOpener>());
  device.SetShare(std::make_unique<rt::DesktopShare>(
      [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }));
  render::GlWindow* shown = &window;
  device.SetScreenCapture(std::make_unique<rt::WindowCapture>([shown](int& w, int& h) { shown->DrawableSize(w, h); }));
}
}  // namespace

rt::Scene& DesktopApp::scene() { return program_->scene(); }
const GameScene& DesktopApp::game() const { return program_->game(); }
long long DesktopApp::frames() const { return program_->frames(); }

rt::Vec2 DesktopApp::WindowToCanvas(rt::Vec2 p) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_->sdl(), &ww, &wh);
  window_->DrawableSize(dw, dh);
  // Window coordinates run from the top left; the canvas from the bottom left, in pixels of
  // the drawable (which is larger than the window on high-DPI screens).
  const rt::Vec2 pixels{p.x * dw / ww, (wh - p.y) * dh / wh};
  return render::FitCanvas(dw, dh).ToCanvas(pixels);
}

rt::Vec2 DesktopApp::CanvasToWindow(rt::Vec2 canvas) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_->sdl(), &ww, &wh);
  window_->DrawableSize(dw, dh);
  const rt::Vec2 pixels = render::FitCanvas(dw, dh).ToPixels(canvas);
  return {pixels.x * ww / dw, wh - pixels.y * wh / dh};
}

void DesktopApp::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  scene().Pause(paused);
  if (sound_) sound_->SetPaused(paused);  // a game in the background is silent
}

// The keyboard's text input is on while a text field has the focus (an on-screen keyboard
// or input method then opens), off otherwise; checked before each frame's events, so the
// first key after a field takes the focus is already typed. Returns the focused field.
static rt::TextField* SyncTextInput() {
  rt::TextField* field = rt::TextField::Focused();
  if ((field != nullptr) != static_cast<bool>(SDL_IsTextInputActive())) field ? SDL_StartTextInput() : SDL_StopTextInput();
  return field;
}

void DesktopApp::HandleEvent(const SDL_Event& e) {
  rt::TextField* field = SyncTextInput();
  switch (e.type) {
    case SDL_QUIT:  // the window closed, or SIGINT / SIGTERM (SDL turns them into this)
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(false);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (field) {
        // Editing keys of the focused field, held ones repeating: backspace, and Ctrl+V
        // pasting the clipboard's text as if typed.
        // (While an input method composes, its own backspace edits the composition.)
        if (e.key.keysym.sym == SDLK_BACKSPACE && field->composition().empty()) {
          scene().input().QueueText(std::string(1, rt::TextField::kBackspace));
          break;
        }
        if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
          if (char* clip = SDL_GetClipboardText()) {
            scene().input().QueueText(clip);
            SDL_free(clip);
          }
          break;
        }
      }
      if (e.key.repeat) break;
      switch (e.key.keysym.sym) {
        case SDLK_F11: {
          const bool full = SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window_->sdl(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          break;
        }
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          scene().input().QueueBackKey();
          break;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          // A tap on the road, where no widget is: the keys turn the car and press nothing
          // (while a field has the focus they are typing, not driving).
          if (!field) TapRoad(scene().input());
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as synthetic mouse events; the finger events count them once.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const rt::Vec2 at = WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      if (e.type == SDL_MOUSEBUTTONDOWN)
        scene().input().QueuePointerDown(at);
      else
        scene().input().QueuePointerUp(at);
      break;
    }
    case SDL_TEXTINPUT:
      // Typed text, for the field that has the focus (the coupon code).
      scene().input().QueueText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      // An input method's text being composed, shown in the field until it is committed
      // (then it arrives as typed text).
      if (field) field->SetComposition(e.edit.text);
      break;
    case SDL_MOUSEMOTION:
      // A drag: only while the left button is held (touches come as finger motion).
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      scene().input().QueuePointerMove(WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Turning the wheel towards the player, or to the right, moves a list towards its end.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      const float notches = flip * (e.wheel.preciseX - e.wheel.preciseY);
      if (notches == 0.0f) break;
      // Over where the pointer is when the wheel turns.
      scene().input().QueueWheel(
          WindowToCanvas({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)}), notches);
      break;
    }
    case SDL_FINGERMOTION: {
      if (!fingerDown_) break;
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_->sdl(), &ww, &wh);
      scene().input().QueuePointerMove(WindowToCanvas({e.tfinger.x * ww, e.tfinger.y * wh}));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Only the first touch is the pointer: it goes down when no finger was, and up when the
      // last finger leaves.
      const bool down = e.type == SDL_FINGERDOWN;
      if (down ? fingerDown_ : SDL_GetNumTouchFingers(e.tfinger.touchId) > 0) break;
      fingerDown_ = down;
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_->sdl(), &ww, &wh);
      const rt::Vec2 at = WindowToCanvas({e.tfinger.x * ww, e.tfinger.y * wh});
      if (down)
        scene().input().QueuePointerDown(at);
      else
        scene().input().QueuePointerUp(at);
      break;
    }
    default:
      break;
  }
}

// The window's frame: the events since the last one become queued input, then the program's
// frame, then drawing and pacing (Program::Frame has the whole order).
bool DesktopApp::Step() {
  SDL_Event e;
  SyncTextInput();
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (quit_ || !program_->Running()) return false;
  if (paused_) {
    // Minimised or in the background: the game stands still, as a phone app does.
    SDL_Delay(50);
    lastFrame_ = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    return true;
  }

  // A scripted run (a frame limit or a screenshot) uses the fixed frame time, so it plays
  // the same every time; otherwise the clock's, capped so a stall is not a jump.
  const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  const float fixed = 1.0f / static_cast<float>(options_.fps);
  const bool scripted = options_.frames.has_value() || !options_.screenshot.empty();
  float dt = options_.frames ? fixed : std::clamp(static_cast<float>(now - lastFrame_), 0.001f, 0.1f);
  if (frames() == 0) dt = fixed;
  lastFrame_ = now;

  // The interface lays out in the whole window (in canvas units), so its edges are the
  // window's at any shape; input maps through the same fit (WindowToCanvas).
  {
    int dw = 0, dh = 0;
    window_->DrawableSize(dw, dh);
    if (dw > 0 && dh > 0) {
      const render::CanvasFit fit = render::FitCanvas(dw, dh);
      scene().device().SetWindowArea(fit.ToCanvas({0.0f, 0.0f}),
                                     fit.ToCanvas({static_cast<float>(dw), static_cast<float>(dh)}));
    }
  }
  program_->Frame(dt);
  const rt::Device& device = scene().device();
  if (device.quitRequested() && device.exitStatus() != 0) return false;  // a failed boot shows nothing

  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  // Texts are drawn in the face of the language the game applied (its script's glyph shapes).
  const text::Language shown = Localizing::TableLanguageOf(Localizing::GameLanguage);
  renderer_->text().SetFace(static_cast<render::Face>(static_cast<int>(text::FaceOf(shown))));
  renderer_->Draw(scene(), w, h);
  // A screenshot the game asked for this frame: the frame just drawn, before the swap.
  scene().device().screenCapture().FrameDrawn([w, h] {
    rt::CapturedImage image;
    image.width = w;
    image.height = h;
    image.rgb = render::ReadFrameRgb(w, h);
    return image;
  });
  if (!options_.screenshot.empty() && !screenshotTaken_ && options_.frames && frames() == *options_.frames) {
    // The offscreen framebuffer is single-buffered: read before the swap.
    screenshotTaken_ = true;
    if (!render::WritePng(options_.screenshot, w, h, render::ReadFrameRgb(w, h)))
      std::fprintf(stderr, "lunamere: cannot write %s\n", options_.screenshot.c_str());
  }
  window_->Swap();
  if (frames() == 1) MarkTime("first_swap");
  const double busyEnd = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double busyMs = (busyEnd - now) * 1000.0;
  // A run played by the clock lowers the road's quality when frames run late or use much of
  // the processor (all threads, from one frame's end to the next's); a scripted one keeps it
  // whole, so its frames are the same every time.
  const std::clock_t cpuNow = std::clock();
  const double cpuMs = lastCpu_ >= 0 ? static_cast<double>(cpuNow - lastCpu_) * 1000.0 / CLOCKS_PER_SEC : -1.0;
  lastCpu_ = cpuNow;
  if (!scripted) renderer_->FrameBusy(busyMs, cpuMs);
  if (options_.frameStats) {
    frameStats_.Add(busyMs);
    program_->ReportFrameStats(&frameStats_);
  }

  // Pace to the frame rate the game asks for; vsync may already have waited part of it.
  const int fps = scene().time().targetFrameRate > 0 ? scene().time().targetFrameRate : 50;
  const bool scriptedFast = options_.frames.has_value() && (options_.autoplay || !options_.input.empty());
  if (!scriptedFast) {
    const double deadline = now + 1.0 / fps;
    const double after = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (after < deadline) SDL_Delay(static_cast<Uint32>((deadline - after) * 1000.0));
  }
  return true;
}

int DesktopApp::Close() {
  MarkTime("quit");
  const int status = program_->End();
  MarkTime("ended");
  // Saved and said: what is left is tearing down. The sound stops now, without waiting for
  // the device to drain or the music still being made (see SdlAudio::LeaveDeviceToExit).
  if (sound_) sound_->LeaveDeviceToExit();
  // A screenshot asked for at a frame the game never reached: say so, not a silent success.
  if (!options_.screenshot.empty() && !screenshotTaken_ && status == 0) {
    std::fprintf(stderr, "lunamere: the game ended at frame %lld, before frame %lld of --screenshot; nothing written\n",
                 frames(), options_.frames.value_or(0));
    return 1;
  }
  return status;
}

void DesktopApp::ExitProcess(int status) {
  // What outlives the process goes first: the scene with its store (the last save is on disk
  // already; closing folds SQLite's journal into the file) and the data folder's lock.
  program_.reset();
  lock_.reset();
  std::fflush(nullptr);
  // The window, the GL context, the sound device and the libraries' own clean-up (Mesa's and
  // LLVM's static destructors) are left to the operating system, which frees them at once:
  // tearing them down one by one takes 10 to 40 ms here.
  std::_Exit(status);
}

int RunDesktop(const Options& options) {
  DesktopApp app;
  std::string error;
  if (!app.Open(options, error)) {
    std::fprintf(stderr, "lunamere: %s\n", error.c_str());
    if (app.startRefused()) return 2;  // a journal that cannot be played: nothing opened
    // A player who started the game from a menu sees no terminal: say it in a box too.
    if (app.lockRefused()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lunamere", error.c_str(), nullptr);
    return 1;
  }
  while (app.Step()) {
  }
  app.ExitProcess(app.Close());
}
