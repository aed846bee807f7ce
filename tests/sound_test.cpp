// The sound cues: which clip each plays, how loud, the skid's pitch, and the sound switch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "platform/audio.hpp"
#include "platform/scene.hpp"
#include "run/Sound_Control.hpp"
#include "support/temp_dir.hpp"

namespace {

using Kind = rt::AudioEvent::Kind;
using Cue = void (Sound_Control::*)();

// The tests tell clips apart by name alone, because the audio log is compared by clip name.
std::shared_ptr<const rt::AudioClip> Clip(std::string name) {
  return std::make_shared<rt::AudioClip>(rt::AudioClip{std::move(name), {}, 0.5f});
}

// Every cue that is a single one-shot on the effects source, with its clip and volume.
struct OneShotCue {
  const char* name;
  Cue cue;
  const char* clip;
  float volume;
};
// The chirp is missing because its clip is drawn at random, and the skid because it is a Play on
// its own source. CarCrash logs a single event only while no skid is sounding; otherwise a Stop
// comes first. ButtonPush and Button share one clip and differ only in volume, 0.3 against 1.0.
const OneShotCue kOneShotCues[] = {
    {"GetSomething", &Sound_Control::GetSomething_Play, "FishCreate_True", 1.0f},
    {"CarCrash", &Sound_Control::CarCrashSound_Play, "CarCrash", 0.7f},
    {"ButtonPush", &Sound_Control::ButtonPushSound_Play, "Button", 0.3f},
    {"SpeedDown", &Sound_Control::SpeedDownSound_Play, "NewFish", 0.42f},
    {"ParkingSpace", &Sound_Control::ParkingSpaceSound_Play, "LuckItemAppear", 1.0f},
    {"EggCreate", &Sound_Control::EggCreate_Play, "EggCreate", 1.0f},
    {"Button", &Sound_Control::ButtonSound_Play, "Button", 1.0f},
};

// Wires a Sound_Control by hand to three sources and named clips, so each test can call a cue and
// read the result from the scene's audio log.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    // Data's fields are static and outlive a test. Without the reset, a SoundOn left at 2 by the
    // switch test would silence the cues in whichever test ran next.
    Data::ResetStaticFields();
    rt::GameObject& o = scene.CreateObject("Sound_Control");
    sound = &o.AddComponent<Sound_Control>();
    sound->Music_Audio = &scene.CreateObject("Music_Audio", &o).AddComponent<rt::AudioSource>();
    sound->CarSkid_Audio = &scene.CreateObject("CarSkid_Audio", &o).AddComponent<rt::AudioSource>();
    // The skid source carries its own clip, since it is played as a source; the one-shot cues take
    // theirs from the clip fields below.
    sound->CarSkid_Audio->clip = Clip("CarSkid");
    sound->Sound_Audio = &scene.CreateObject("Sound_Audio", &o).AddComponent<rt::AudioSource>();
    sound->CarCrashSound_Clip = Clip("CarCrash");
    sound->CarChirpSound_Clip = Clip("CarChirp");
    sound->CarChirp2Sound_Clip = Clip("CarChirp2");
    sound->FishCreate_True_Clip = Clip("FishCreate_True");
    sound->EggCreate_Clip = Clip("EggCreate");
    sound->NewFish_Clip = Clip("NewFish");
    sound->Button_Clip = Clip("Button");
    sound->LuckItemAppear_Clip = Clip("LuckItemAppear");
  }

  // Returned by reference, so clear() empties the scene's own log and not a copy.
  std::vector<rt::AudioEvent>& log() { return scene.nullAudio()->log; }

  // Declared before the scene, whose initialiser reads its path; it is also destroyed after the
  // scene.
  TempDir dir;
  rt::Scene scene{rt::SceneConfig{dir.path(), 5}};
  Sound_Control* sound = nullptr;
};

TEST_F(SoundTest, EachCuePlaysItsClipOnceOnTheEffectsSourceAtItsVolume) {
  for (const OneShotCue& c : kOneShotCues) {
    log().clear();
    std::invoke(c.cue, *sound);
    // An assertion that ends the test, because log()[0] below must not be read from an empty log.
    ASSERT_EQ(log().size(), 1u) << c.name;
    const rt::AudioEvent& e = log()[0];
    EXPECT_EQ(e.kind, Kind::OneShot) << c.name;
    EXPECT_EQ(e.source, "Sound_Audio") << c.name;
    EXPECT_EQ(e.clip, c.clip) << c.name;
    EXPECT_FLOAT_EQ(e.volume, c.volume) << c.name;
  }
}

TEST_F(SoundTest, SkidPitchRisesWithSpeedAboveThirtyFiveAndRestartsEachTime) {
  // Up to 35 the pitch stays at 0.5; above that it gains 0.02 per unit of speed. At 45 that is 0.5
  // + 10 * 0.02 = 0.7, and at 60 it is 1.0.
  const struct {
    float speed, pitch;
  } cases[] = {{27.0f, 0.5f}, {35.0f, 0.5f}, {45.0f, 0.7f}, {50.0f, 0.8f}, {60.0f, 1.0f}};
  for (const auto& c : cases) {
    log().clear();
    sound->CarSkidSound_Play(c.speed);
    // From the second row on, the previous skid is still playing, so this also shows that a
    // restart logs one Play and no Stop.
    ASSERT_EQ(log().size(), 1u) << c.speed;
    EXPECT_EQ(log()[0].kind, Kind::Play);
    EXPECT_EQ(log()[0].source, "CarSkid_Audio");
    EXPECT_EQ(log()[0].clip, "CarSkid");
    EXPECT_NEAR(log()[0].pitch, c.pitch, 1e-5f) << c.speed;
    EXPECT_NEAR(sound->CarSkid_Audio->pitch, c.pitch, 1e-5f);
    EXPECT_TRUE(sound->CarSkid_Audio->isPlaying());  // started again over the last skid
  }
}

TEST_F(SoundTest, CrashAndChirpCutTheSkidFirst) {
  for (Cue cue : {&Sound_Control::CarCrashSound_Play, &Sound_Control::CarChirpSound_Play}) {
    // Starts a skid for the cue to cut; clearing the log then drops its Play event, which leaves
    // the Stop at index 0.
    sound->CarSkidSound_Play(40.0f);
    log().clear();
    std::invoke(cue, *sound);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].kind, Kind::Stop);
    EXPECT_EQ(log()[0].source, "CarSkid_Audio");
    EXPECT_EQ(log()[1].kind, Kind::OneShot);
    EXPECT_EQ(log()[1].source, "Sound_Audio");
    EXPECT_FALSE(sound->CarSkid_Audio->isPlaying());

    // With no skid sounding there is nothing to stop.
    log().clear();
    std::invoke(cue, *sound);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].kind, Kind::OneShot);
  }
}

TEST_F(SoundTest, ChirpPicksEitherClipEvenlyFromThePlatformGenerator) {
  // A copy taken before the first cue, so drawing from it leaves the scene's generator alone. The
  // two stay in step only while each chirp makes exactly one draw.
  rt::Random replay = scene.random();  // the same stream the cue must draw from
  constexpr int kDraws = 4000;
  int second = 0;
  for (int i = 0; i < kDraws; ++i) {
    log().clear();
    sound->CarChirpSound_Play();
    ASSERT_EQ(log().size(), 1u);
    const rt::AudioEvent& e = log()[0];
    EXPECT_FLOAT_EQ(e.volume, 0.45f);
    // A draw of 49 expects CarChirp, and 50 expects CarChirp2.
    const std::string expected = replay.Next(0, 100) >= 50 ? "CarChirp2" : "CarChirp";
    ASSERT_EQ(e.clip, expected) << "draw " << i;
    second += e.clip == "CarChirp2";
  }
  // Half each, within about five standard deviations (sd = sqrt(4000 / 4) ≈ 32).
  EXPECT_NEAR(second, kDraws / 2, 160);
}

TEST_F(SoundTest, SwitchOffSilencesEveryCueButStillCutsTheSkid) {
  for (int off : {0, 2}) {  // only exactly 1 means on
    SCOPED_TRACE(off);
    // The skid has to start while sound is on, as the cue does nothing when it is off. Writing the
    // field directly then leaves the skid playing for the crash to cut.
    Data::SoundOn = 1;
    sound->CarSkidSound_Play(50.0f);
    Data::SoundOn = off;

    log().clear();
    sound->CarCrashSound_Play();
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].kind, Kind::Stop);
    EXPECT_EQ(log()[0].source, "CarSkid_Audio");
    EXPECT_FALSE(sound->CarSkid_Audio->isPlaying());

    // The crash has already stopped the skid, so a new one is needed to show that the chirp cuts
    // it too.
    Data::SoundOn = 1;
    sound->CarSkidSound_Play(50.0f);
    Data::SoundOn = off;
    log().clear();
    sound->CarChirpSound_Play();
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].kind, Kind::Stop);

    // No skid is sounding any more, so even the crash and the chirp have nothing to stop and the
    // log must stay empty.
    log().clear();
    for (const OneShotCue& c : kOneShotCues) std::invoke(c.cue, *sound);
    sound->CarChirpSound_Play();
    sound->CarSkidSound_Play(60.0f);
    EXPECT_TRUE(log().empty());
    EXPECT_FALSE(sound->CarSkid_Audio->isPlaying());
    // 0.8 belongs to the skid at speed 50; the silenced call at 60 would have set 1.0.
    EXPECT_NEAR(sound->CarSkid_Audio->pitch, 0.8f, 1e-5f);  // left as the last skid set it
  }
}

TEST_F(SoundTest, SceneWithoutSourcesOrClipsPlaysNothingAndDoesNotFail) {
  // Lives in the same scene as the wired one, so anything it played would reach the same log.
  auto& bare = scene.CreateObject("Bare").AddComponent<Sound_Control>();
  for (const OneShotCue& c : kOneShotCues) std::invoke(c.cue, bare);
  bare.CarChirpSound_Play();
  bare.CarSkidSound_Play(45.0f);

  // Sources but no clips: the one-shots have nothing to play.
  bare.Sound_Audio = sound->Sound_Audio;
  // CarSkidSound_Play is not called again after this, because the borrowed source has a clip of
  // its own and would play it.
  bare.CarSkid_Audio = sound->CarSkid_Audio;
  for (const OneShotCue& c : kOneShotCues) std::invoke(c.cue, bare);
  bare.CarChirpSound_Play();
  // The log is never cleared in this test, so this covers the calls without sources as well as
  // those without clips.
  EXPECT_TRUE(log().empty());
}

}  // namespace
