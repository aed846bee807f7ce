// The cost of the run's feedback, offscreen at 540 × 960 on Mesa llvmpipe, each against a
// baseline drawn in alternating short blocks so the machine's load changes both alike, as the
// median of the blocks' ratios; glFinish() ends every timed frame:
//  - the whole frame (road and interface) at a crash's busiest moment — the flash over the
//    window, the fireball, the debris, the CRASH word, tyre smoke from a turn just made, a
//    "+N" still up — beside the same frame with all of it hidden (goal ≤ 2.0: the flash, most
//    of the extra, is a full-window blend for its 7 frames; the steady frame takes 7–9 ms
//    here, so the moment stays inside the 20 ms a 50 fps frame has);
//  - the steady frame with the HUD's texts outlined and shadowed, as they are, beside the
//    same texts plain (goal ≤ 1.15: the styling must cost the steady game little).
// Prints the figures and exits 1 when a goal is missed.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.hpp"
#include "platform/game_object.hpp"
#include "platform/particles.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "content/RunHud.hpp"
#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/bench_line.hpp"
#include "support/block_ratio.hpp"
#include "support/championship.hpp"

namespace {

constexpr int kW = 540, kH = 960;  // pixels: the portrait window
constexpr int kBlockFrames = 8;    // frames of one kind per block
constexpr int kBlocks = 25;
constexpr double kMomentGoal = 2.0, kStyleGoal = 1.15;

// Every effect of a crash and a parking at once, over the driving car, as the run plays
// them; then a few frames on so each is well under way (the flash still up).
void PlayTheMoment(ChampionshipRun& g) {
  MainCamera& run = *g.game().mainCamera;
  run.SkidSmoke_Particle_System->Play();
  run.SkidSmoke_Particle_front_System->Play();
  for (int i = 0; i < 20; ++i) {
    run.SkidSmoke_Particle_PositonSet();
    g.Frame();
  }
  run.GetCoinValue_Text->text = "+120";
  run.GetCoinValue_Burst->Play();
  const rt::Vec3 at = run.GameCar->gameObject().position();
  run.Explosion_Particle_System->gameObject().SetPosition({at.x, 3.0f, at.z});
  run.Explosion_Particle_System->Play();
  for (rt::GameObject* part : run.Explosion_Particle_System->gameObject().children())
    if (auto* ps = part->GetComponent<rt::ParticleSystem>()) ps->Play();
  run.CrashFlash_Burst->Play();
  run.RunMoment_Show("CRASH", {1.0f, 0.35f, 0.2f, 1.0f});
  for (int i = 0; i < 4; ++i) g.Frame();
}

}  // namespace

int main() {
  std::string error;
  auto window = render::OpenOffscreenWindow(kW, kH, error);
  if (!window) {
    std::fprintf(stderr, "no offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  render::Renderer renderer(window->glslHeader());
  // One game a minute into the championship, given the moment; the steady frame is the same
  // frame with the moment's objects hidden (one game: two in a process would share the run's
  // static fields).
  ChampionshipRun game(7);
  for (int i = 0; i < kWarmUpFrames; ++i) game.Frame();
  PlayTheMoment(game);
  MainCamera& run = *game.game().mainCamera;
  rt::GameObject* const effects[] = {&run.SkidSmoke_Particle_System->gameObject(),
                                     &run.SkidSmoke_Particle_front_System->gameObject(),
                                     &run.Explosion_Particle_System->gameObject(),
                                     &run.CrashFlash_Burst->gameObject(),
                                     &run.RunMoment_Burst->gameObject(),
                                     &run.GetCoinValue_Burst->gameObject()};
  auto show = [&](bool shown) {
    for (rt::GameObject* o : effects) o->SetActive(shown);
  };
  // One drawn frame with the moment shown or hidden; glFinish() so the rasteriser's work counts.
  auto frame = [&](bool shown) {
    show(shown);
    renderer.Draw(game.scene(), kW, kH);
    glFinish();
  };
  frame(false);
  frame(true);  // first draws of each: textures and shader variants
  const BlockRatio moment = InterleavedRatio([&] { frame(true); }, [&] { frame(false); }, kBlocks, kBlockFrames);
  std::printf("steady frame: median %.2f ms; crash moment frame: median %.2f ms\n", moment.BaselineMs(0.5),
              moment.MeasuredMs(0.5));
  std::printf("crash moment / steady frame: median %.2f over %d blocks of %d, p10 %.2f, p90 %.2f (goal <= %.2f)\n",
              moment.median, kBlocks, kBlockFrames, moment.p10, moment.p90, kMomentGoal);
  BenchLine momentLine("crash_moment", "frame at a crash's busiest moment", "the same frame, effects hidden");
  momentLine.Ratio(moment).Times(moment).Goal("<=2.0", moment.median <= kMomentGoal);
  momentLine.Print();

  // The HUD's texts (the run's canvas) with and without their outline and shadow.
  std::vector<rt::Text*> texts;
  for (const auto& o : game.scene().objects())
    if (auto* t = o->GetComponent<rt::Text>(); t && t->outline) texts.push_back(t);
  auto styled = [&](bool on) {
    for (rt::Text* t : texts) t->outline = t->shadow = on;
    frame(false);
  };
  styled(true);
  const BlockRatio style = InterleavedRatio([&] { styled(true); }, [&] { styled(false); }, kBlocks, kBlockFrames);
  std::printf("steady frame, %zu HUD texts outlined and shadowed / plain: median %.2f, p10 %.2f, p90 %.2f (goal <= %.2f)\n",
              texts.size(), style.median, style.p10, style.p90, kStyleGoal);
  BenchLine styleLine("hud_text_style", "steady frame, HUD texts outlined and shadowed", "the same texts plain");
  styleLine.Ratio(style).Times(style).Goal("<=1.15", style.median <= kStyleGoal);
  styleLine.Print();
  return moment.median <= kMomentGoal && style.median <= kStyleGoal ? 0 : 1;
}
