#pragma once
// Timed calls: operations of components, scheduled by name after a delay in game seconds.
#include <cstdint>
#include <vector>

namespace rt {

class Component;

class Timers {
 public:
  Timers() { calls_.reserve(64); }
  void Schedule(Component& target, int operation, double due);
  void CancelAll(const Component& target);
  bool IsPending(const Component& target, int operation) const;
  // Runs every call due at `now`, in order of due time, then of scheduling. Calls scheduled
  // while this runs wait for the next frame, even with a delay of 0.
  void RunDue(double now);
  std::size_t pending() const { return calls_.size(); }

 private:
  struct Call {
    double due;
    std::uint64_t seq;
    Component* target;
    int operation;
  };
  std::vector<Call> calls_;  // sorted by (due, seq)
  std::uint64_t nextSeq_ = 0;
};

}  // namespace rt
