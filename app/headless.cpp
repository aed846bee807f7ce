#include "app/headless.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/program.hpp"
#include "platform/device.hpp"
#include "platform/instance_lock.hpp"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

int RunHeadless(const Options& options) {
  InstallSignalHandlers();
  const std::string dataDir = options.dataDir.empty() ? rt::DefaultDataDir() : options.dataDir;
  std::string error;
  const auto lock = rt::InstanceLock::Acquire(dataDir, error);
  if (!lock) {
    std::fprintf(stderr, "lunamere: %s\n", error.c_str());
    return 1;
  }
  Options locked = options;
  locked.dataDir = dataDir;  // the folder the lock holds
  Program program(locked);
  if (!program.startError().empty()) {
    std::fprintf(stderr, "lunamere: %s\n", program.startError().c_str());
    return 2;
  }

  const float dt = 1.0f / static_cast<float>(options.fps);
  // A run without a frame limit is the game being played: it keeps to real time. A run
  // with a limit, a journal or the bot is a test or a benchmark and goes as fast as it can.
  const bool realTime = !options.frames.has_value() && !options.autoplay && options.input.empty();
  const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / options.fps));
  auto deadline = std::chrono::steady_clock::now();

  while (!g_stop && program.Running()) {
    program.Frame(dt);
    if (realTime) {
      deadline += frameLength;
      std::this_thread::sleep_until(deadline);
    }
  }

  return program.End();
}
