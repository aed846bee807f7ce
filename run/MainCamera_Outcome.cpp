// The outcome of a turn: a parking pays and brings the next car (or completes the stage);
// a crash explodes; either way the run ends a few seconds later.
#include <charconv>

#include "catalogue/FishObject.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/particles.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/GameCarCoin_Object.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"

namespace {
// Delays of the run's timed calls, game seconds.
constexpr float kNextCarDelay = 0.9f;
constexpr float kRunTotalDelay = 1.2f;
constexpr float kRunEndDelay = 3.0f;

// Writes a number into a text without going through the heap for short texts, after a sign
// when one is given.
void SetNumber(rt::Text& text, long long v, char sign = '\0') {
  char buf[24];
  char* at = buf;
  if (sign) *at++ = sign;
  auto [end, ec] = std::to_chars(at, buf + sizeof buf, v);
  text.text.assign(buf, end);
}

const rt::Vec4 kParkedColor{0.55f, 1.0f, 0.45f, 1.0f};
const rt::Vec4 kCrashColor{1.0f, 0.35f, 0.2f, 1.0f};
}  // namespace

void MainCamera::EachSuccess_Check() {
  SpeedDown_LeftTime = -1.0f;
  SpeedDown_Count_UI_Set();
  LineBlank_Click_Check = false;
  LineBlank_Count_UI_Set();
  Sound_Control->CarChirpSound_Play();
  // The car is at rest: its tyres smoke no more, and what they left fades.
  SkidSmoke_Particle_System->StopEmitting();
  SkidSmoke_Particle_front_System->StopEmitting();
  RunMoment_Show("PARKED", kParkedColor);
  ++parkingSuccessCount;
  FishObject->GameCarCountUI_Set();
  GetCoinValue_Set();
  if (parkingSuccessCount < parkingTargetFullCount) {
    NewCarWaiting_Bool = true;
    Invoke("NextCarStart", kNextCarDelay);
  } else {
    GameCarSuccess_Bool = true;
    FishObject->jumpParticleInstanceSet(gameRandom.Next(0, 3), GameCar->gameObject().position());
    Invoke("GameEnd_Set", kRunEndDelay);
  }
}

void MainCamera::GetCoinValue_Set() {
  const std::vector<std::int32_t>& coins = FishObject->FishEachCoinValue_List;
  const std::int32_t v = game_Level > 88 ? coins.at(89) : coins.at(static_cast<std::size_t>(drivingCar_Level));
  getCoinValue = v;
  // Saturating: an endless championship run cannot wrap its total past the largest value.
  getCoinValue_Total = rt::SaturatingAdd(getCoinValue_Total, v);
  // One "+N" a parking, on the interface (the coin digits over the road stay hidden: two
  // numbers at once read as two rewards).
  SetNumber(*GetCoinValue_Text, v, '+');
  if (GetCoinValue_Burst)
    GetCoinValue_Burst->Play();
  else
    GetCoinValue_Object->SetActive(true);
  Invoke("GetCoinValue_Total_Set", kRunTotalDelay);
}

void MainCamera::GetCoinValue_Total_Set() {
  GetCoinValue_Object->SetActive(false);
  SetNumber(*GetCoinValue_Total_Text, getCoinValue_Total);
  GetCoinValue_Total_Object_Animation->Play();
  GameCarCoin_Object->SetActive_False();
}

void MainCamera::NextCarStart() {
  GameCarCrash_Bool = NewCarWaiting_Bool = GameCarTurn_Bool = false;
  ::GameCar* parked = GameCar;
  PositionVector = {0.0f, 0.6f, parked->gameObject().position().z - 10.0f};
  drivingCar_Level = RandomGameCar_Level_Get();
  gameCarSpeed = gameCarSpeedGet(drivingCar_Level);
  GameCar_Before = parked;
  GameCar = FishObject->LevelCar_Get(drivingCar_Level, true);
  GameCar->gameObject().SetPosition(PositionVector);
  GameCarPosition = PositionVector;
  GameCar->Rotation_Set(gameCarRotation_Zero);
  gameCarRotation_Y_Value = 0.0f;
}

void MainCamera::GameCarCrash_Set(rt::Vec3 crashPosition) {
  CancelInvoke();
  SpeedDown_LeftTime = -1.0f;
  SpeedDownFrontImg->fillAmount = 0.0f;
  LineBlank_Click_Check = false;
  LineBlankFrontImg->fillAmount = 0.0f;
  GameCarCrash_Bool = true;
  GameCarSuccess_Bool = false;
  Sound_Control->CarCrashSound_Play();
  if (Explosion_Particle_System->isPlaying()) Explosion_Particle_System->Stop();
  Explosion_Particle_System->gameObject().SetPosition({crashPosition.x, 3.0f, crashPosition.z});
  Explosion_Particle_System->Play();
  for (rt::GameObject* part : Explosion_Particle_System->gameObject().children())
    if (auto* debris = part->GetComponent<rt::ParticleSystem>()) debris->Play();
  // The moment: a flash, the word, and the road camera shaken (from its next LateUpdate).
  if (CrashFlash_Burst) CrashFlash_Burst->Play();
  RunMoment_Show("CRASH", kCrashColor);
  crashShakeAt = scene().time().time;
  Invoke("GameEnd_Set", kRunEndDelay);
}

void MainCamera::RunMoment_Show(const char* word, rt::Vec4 color) {
  if (!RunMoment_Burst || !RunMoment_Text) return;
  RunMoment_Text->text = word;
  RunMoment_Text->color = color;
  RunMoment_Burst->Play();
}

void MainCamera::GameEnd_Set() {
  CancelInvoke();
  ++runEnds;
  CoinView->SetActive(true);
  Game_Continue_Menu->Game_Continue_Menu_SetActive();
}
