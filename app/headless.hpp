#pragma once
#include "app/options.hpp"

// Runs the game without a window: the real boot and frame loop at a fixed frame time.
// Returns the process exit status.
int RunHeadless(const Options& options);
