#pragma once
// What the program prints when it ends: one line of JSON with the profile and the runs.
#include <cstdint>
#include <string>

class RunDriver;

std::string SummaryLine(long long frames, std::uint64_t seed, const RunDriver& runs);
// A seed from the clock, for runs that were not given one.
std::uint64_t ClockSeed();
