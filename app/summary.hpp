#pragma once
// What the program prints when it ends: one line of JSON with the profile and the runs.
#include <cstdint>
#include <string>

#include "content/GameScene.hpp"

class FrameStats;
class RunDriver;

namespace rt {
class Scene;
}

// The profile is in the line only when it was loaded: before the boot (or after a failed
// one) the profile fields hold start-up defaults, which are not the player's. With it come
// the menus open now, the stage of the run laid out last, and the save as the store holds it.
// With `frameStats` (the window's --frame-stats) come the busy times of the drawn frames.
std::string SummaryLine(rt::Scene& scene, const GameScene& game, long long frames, std::uint64_t seed,
                        const RunDriver& runs, const FrameStats* frameStats = nullptr);
// The end of the program, for the window and the headless run alike: the quit hooks, then
// the summary line on stdout (when the profile was loaded) and, when something failed, one
// line on stderr. Returns the exit status.
int EndProgram(rt::Scene& scene, const GameScene& game, long long frames, std::uint64_t seed, const RunDriver& runs,
               const FrameStats* frameStats = nullptr);
// A seed from the clock, for runs that were not given one.
std::uint64_t ClockSeed();
