#include "platform/timers.hpp"

#include <algorithm>

#include "platform/component.hpp"

namespace rt {

void Timers::Schedule(Component& target, int operation, double due) {
  Call c{due, nextSeq_++, &target, operation};
  auto at = std::upper_bound(calls_.begin(), calls_.end(), c, [](const Call& a, const Call& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  });
  calls_.insert(at, c);
}

void Timers::CancelAll(const Component& target) {
  std::erase_if(calls_, [&](const Call& c) { return c.target == &target; });
}

bool Timers::IsPending(const Component& target, int operation) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.target == &target && c.operation == operation; });
}

void Timers::RunDue(double now) {
  // Game time is a sum of float frame times; the tolerance keeps a call due at exactly
  // 45 frames of 0.02 s from slipping to the 46th.
  constexpr double kTolerance = 1e-6;
  const std::uint64_t firstLater = nextSeq_;
  while (true) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq < firstLater; });
    if (it == calls_.end() || it->due > now + kTolerance) return;
    const Call c = *it;
    calls_.erase(it);
    c.target->operations_[c.operation].fn();
  }
}

}  // namespace rt
