#pragma once
// The program around the scene, the same for the window, the headless run and the
// benchmarks: the scene built for the options, the run driver, the frame and the end.
#include <cstdint>
#include <memory>

#include "app/journal_player.hpp"
#include "app/options.hpp"
#include "app/run_driver.hpp"
#include "content/GameScene.hpp"

namespace rt {
class AudioBackend;
class Scene;
}  // namespace rt

class FrameStats;

class Program {
 public:
  // The scene for `options` (its data dir, seed and save log), playing through `audio` when
  // given (silent otherwise), and the runs the options ask for. Nothing runs before Frame.
  explicit Program(const Options& options, std::unique_ptr<rt::AudioBackend> audio = nullptr);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Empty, or why the program cannot start: a journal that cannot be read, or that names a
  // button the scene does not have (checked on the built scene before frame 1, and for names
  // the start-up makes, such as the car list's, once frame 1 has run: before any later event).
  const std::string& startError() const { return startError_; }

  // Whether another frame is due: no quit asked for, runs left to play, the frame limit not
  // reached. A window or a signal handler may end the program sooner.
  bool Running() const;

  // One frame of `dt` seconds, in this order (the one place it is written down):
  //   1. before the frame: the journal's events of this frame, scripted taps and the bot's
  //      tap, queued as input
  //   2. the scene's frame (Scene::Frame), which routes that input as its first step
  //   3. the driver after the frame: the stage laid out after the boot, run ends counted and
  //      the next run laid out, the cars driven, the save trials' saves
  //   4. the window only, once this returns: drawing both cameras, the screenshot when due,
  //      the swap, and pacing to the next frame's deadline (see DesktopApp::Step)
  void Frame(float dt);

  // The end of the program (EndProgram): the interface dump when asked for, quit hooks, the
  // summary line; the exit status.
  int End();
  // The window's busy times per drawn frame (--frame-stats), added to the summary line.
  void ReportFrameStats(const FrameStats* stats) { frameStats_ = stats; }

  rt::Scene& scene() { return *scene_; }
  const GameScene& game() const { return game_; }
  const RunDriver& runs() const { return *runs_; }
  long long frames() const { return frames_; }
  std::uint64_t seed() const { return seed_; }

 private:
  Options options_;
  std::uint64_t seed_;
  std::unique_ptr<rt::Scene> scene_;  // before the driver, which holds on to it, so it goes last
  GameScene game_;
  std::unique_ptr<RunDriver> runs_;
  std::unique_ptr<JournalPlayer> journal_;
  bool journalChecked_ = true;  // every name the journal uses has been found in the scene
  std::string startError_;
  long long frames_ = 0;
  const FrameStats* frameStats_ = nullptr;
};
