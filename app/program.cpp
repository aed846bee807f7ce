#include "app/program.hpp"

#include "app/summary.hpp"
#include "content/AdScreens.hpp"
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/scene.hpp"

Program::Program(const Options& options, std::unique_ptr<rt::AudioBackend> audio)
    : options_(options), seed_(options.seed ? *options.seed : ClockSeed()) {
  if (options_.dataDir.empty()) options_.dataDir = rt::DefaultDataDir();
  scene_ = std::make_unique<rt::Scene>(rt::SceneConfig{options_.dataDir, seed_, options_.saveLog});
  if (audio) scene_->SetAudio(std::move(audio));
  game_ = BuildGameScene(*scene_);
  // The rewarded videos, before the boot sets them up: the stand-in networks the options ask
  // for, or in the window its own full-screen video.
  if (options_.headless || options_.ads) {
    const AdsOffered offered = options_.ads.value_or(AdsOffered::Both);
    rt::ScriptedAdsConfig ads;
    ads.primary = offered == AdsOffered::Primary || offered == AdsOffered::Both;
    ads.fallback = offered == AdsOffered::Fallback || offered == AdsOffered::Both;
    ads.result = options_.adResult;
    scene_->ads().UseScripted(ads);
  } else {
    content::UseDesktopAds(*scene_, game_);
  }
  runs_ = std::make_unique<RunDriver>(*scene_, game_, options_);
}

Program::~Program() = default;

bool Program::Running() const {
  return !scene_->device().quitRequested() && !runs_->done() && (!options_.frames || frames_ < *options_.frames);
}

void Program::Frame(float dt) {
  runs_->BeforeFrame(frames_ + 1);
  scene_->Frame(dt);
  ++frames_;
  runs_->AfterFrame(frames_);
}

int Program::End() { return EndProgram(*scene_, frames_, seed_, *runs_); }
