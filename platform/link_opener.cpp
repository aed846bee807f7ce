/*
 * Starts an outside program for each link and keeps its process id until the child has been
 * reaped, so that finished children do not pile up as zombies.
 */
#include "platform/link_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

extern char** environ;

namespace rt {

SpawnLinkOpener::~SpawnLinkOpener() { ReapFinished(); }

void SpawnLinkOpener::Open(const std::string& url) {
  if (url.empty()) return;
  ReapFinished();
  // The argument list is built from copies: posix_spawn takes non-const strings.
  std::string program = program_;
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = -1;
  // posix_spawnp returns the error number itself instead of setting errno.
  const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    ++failed_;
    std::fprintf(stderr, "lunamere: cannot start %s to open a link (error %d)\n", program_.c_str(), err);
    return;
  }
  ++started_;
  running_.push_back(pid);
}

void SpawnLinkOpener::ReapFinished() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // With WNOHANG, waitpid returns 0 for a child still running, which stays listed. ECHILD means
    // there is no such child left to wait for, so its id is dropped as well.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

int SpawnLinkOpener::WaitAll() {
  int ok = 0;
  for (pid_t pid : running_) {
    int status = 0;
    pid_t r;
    do {
      // A signal can interrupt the wait before the child ends, so it is repeated.
      r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++ok;
  }
  running_.clear();
  return ok;
}

}  // namespace rt
