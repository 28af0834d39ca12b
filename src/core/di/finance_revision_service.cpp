/*
 * Numbers finance changes and tells each one to the listeners subscribed when it was published; a
 * subscription reaches the listener table through a weak pointer, so it may be cancelled after the
 * service is gone.
 */
#include "core/di/finance_revision_service.h"

namespace quorvi {

void FinanceRevisionService::publish(std::optional<QString> studentId, std::optional<QString> groupId) {
  ++revision_;
  const FinanceChange change{std::move(studentId), std::move(groupId)};
  // Copy: a listener may subscribe or cancel while being told.
  const Listeners current = *listeners_;
  for (const auto& [id, listener] : current) {
    // A listener cancelled earlier in this same round is skipped.
    if (listeners_->contains(id)) listener(change);
  }
}

Subscription FinanceRevisionService::listen(Listener listener) {
  const int id = nextId_++;
  (*listeners_)[id] = std::move(listener);
  std::weak_ptr<Listeners> weak = listeners_;
  return Subscription([weak, id] {
    if (auto l = weak.lock()) l->erase(id);
  });
}

}  // namespace quorvi
