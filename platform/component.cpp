/*
 * Binds names to callables on a component and turns a named request into a timer entry holding the
 * operation's index, due at the scene's current game time plus the delay. A name must be bound
 * before Invoke is called with it.
 */
#include "platform/component.hpp"

#include <stdexcept>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace rt {

Scene& Component::scene() const { return gameObject_->scene(); }

// Rebinding a name swaps the callable in place, so indices already handed to the timers still
// refer to the same operation.
void Component::BindOperation(std::string name, std::function<void()> fn) {
  for (auto& op : operations_)
    if (op.name == name) {
      op.fn = std::move(fn);
      return;
    }
  operations_.push_back({std::move(name), std::move(fn)});
}

int Component::OperationIndex(std::string_view name) const {
  for (std::size_t i = 0; i < operations_.size(); ++i)
    if (operations_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Component::Invoke(std::string_view name, float delaySeconds) {
  const int op = OperationIndex(name);
  // A misspelt operation name is a programming error: fail loudly, never silently skip.
  if (op < 0) throw std::invalid_argument("Invoke of an unbound operation: " + std::string(name));
  scene().timers().Schedule(*this, op, scene().time().time + delaySeconds);
}

void Component::CancelInvoke() { scene().timers().CancelAll(*this); }

bool Component::IsInvoking(std::string_view name) const {
  const int op = OperationIndex(name);
  // An unbound name answers false here, where Invoke throws.
  return op >= 0 && gameObject_->scene().timers().IsPending(*this, op);
}

}  // namespace rt
