#pragma once
// One game per data folder: a lock on a file in the folder, held for the life of the
// process. The system drops it when the process ends in any way, so a game that was killed
// never keeps the next one from starting.
#include <memory>
#include <string>

namespace rt {

class InstanceLock {
 public:
  // Takes the lock of `dataDir` (creating the folder when missing). nullptr, with `error`
  // set to one line for the player, when another process holds it or it cannot be taken.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& dataDir, std::string& error);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace rt
