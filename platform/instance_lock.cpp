/*
 * Lets one process at a time use a data folder, by holding an exclusive flock on a file there for
 * as long as the InstanceLock object lives.
 */
#include "platform/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rt {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& dataDir, std::string& error) {
  std::error_code ec;
  // `ec` is not examined: if the folder could not be made, the open below fails and reports it.
  std::filesystem::create_directories(dataDir, ec);
  const std::string file = dataDir + "/lunamere.lock";
  // O_CLOEXEC keeps programs the game starts from inheriting the descriptor, which would hold the
  // lock after the game ended.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot use the data folder " + dataDir + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  // flock: tied to this open file, released by the kernel when the process ends.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int e = errno;
    close(fd);
    error = e == EWOULDBLOCK ? "the game is already running with the data folder " + dataDir +
                                   "; close it first, or give this one another folder with --data-dir"
                             : "cannot lock the data folder " + dataDir + " (" + std::strerror(e) + ")";
    return nullptr;
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { close(fd_); }

}  // namespace rt
