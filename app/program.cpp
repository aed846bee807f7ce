#include "app/program.hpp"

#include <cstdio>
#include <fstream>

#include "app/interface_query.hpp"
#include "app/summary.hpp"
#include "content/AdScreens.hpp"
#include "content/ServicesScreens.hpp"
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/game_services_local.hpp"
#include "platform/scene.hpp"

Program::Program(const Options& options, std::unique_ptr<rt::AudioBackend> audio)
    : options_(options), seed_(options.seed ? *options.seed : ClockSeed()) {
  if (options_.dataDir.empty()) options_.dataDir = rt::DefaultDataDir();
  std::optional<std::vector<JournalEvent>> events;
  if (!options_.input.empty()) {
    events = LoadJournal(options_.input, startError_);
    if (!events) return;
  }
  scene_ = std::make_unique<rt::Scene>(rt::SceneConfig{options_.dataDir, seed_, options_.saveLog, options_.couponServer});
  if (audio) scene_->SetAudio(std::move(audio));
  if (options_.language) scene_->device().SetSystemLanguage(*options_.language);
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
  // The game services, before the boot signs in: kept on this computer in their own store,
  // or the scripted ones (nobody signed in) that headless runs default to.
  const bool localServices = options_.localServices.value_or(!options_.headless || !options_.servicesDir.empty());
  if (localServices) {
    const std::string dir = options_.servicesDir.empty() ? options_.dataDir : options_.servicesDir;
    rt::Device::CreateDirectory(dir);
    scene_->InstallGameServices(
        std::make_unique<rt::LocalGameServices>(dir + "/game-services.sqlite3", game_.servicesScreen));
  }
  if (events) {
    journal_ = std::make_unique<JournalPlayer>(std::move(*events), options_.input);
    // Names the start-up has still to make are checked again after frame 1.
    std::string unknown;
    journalChecked_ = journal_->Check(*scene_, unknown);
  }
  runs_ = std::make_unique<RunDriver>(*scene_, game_, options_);
}

Program::~Program() = default;

bool Program::Running() const {
  if (!startError_.empty()) return false;
  // A headless journal is the whole session: it ends with its last event, unless the bot
  // plays on or a frame count says how long to go.
  if (journal_ && options_.headless && !options_.frames && !options_.autoplay && frames_ >= journal_->lastFrame())
    return false;
  return !scene_->device().quitRequested() && !runs_->done() && (!options_.frames || frames_ < *options_.frames);
}

void Program::Frame(float dt) {
  if (journal_) journal_->BeforeFrame(*scene_, frames_ + 1);
  runs_->BeforeFrame(frames_ + 1);
  scene_->Frame(dt);
  ++frames_;
  if (journal_ && !journalChecked_) {
    // After the start-up, before any later event enters: a name still unknown is an error.
    journalChecked_ = true;
    if (!journal_->Check(*scene_, startError_)) return;
  }
  runs_->AfterFrame(frames_);
}

int Program::End() {
  if (!startError_.empty()) {
    std::fprintf(stderr, "lunamere: %s\n", startError_.c_str());
    return 2;
  }
  bool dumpFailed = false;
  if (!options_.dumpUi.empty()) {
    // One widget a line, so two dumps compare line by line.
    const rt::Json widgets = DumpInterface(*scene_);
    std::ofstream out(options_.dumpUi, std::ios::binary | std::ios::trunc);
    out << "[";
    for (std::size_t i = 0; i < widgets.size(); ++i) out << (i ? ",\n " : "\n ") << widgets[i].dump();
    out << "\n]\n";
    out.close();
    dumpFailed = !out;
  }
  const int status = EndProgram(*scene_, game_, frames_, seed_, *runs_, frameStats_);
  if (dumpFailed) {
    std::fprintf(stderr, "lunamere: cannot write %s\n", options_.dumpUi.c_str());
    return status ? status : 1;
  }
  return status;
}
