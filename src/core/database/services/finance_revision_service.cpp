/*
 * Counts finance changes and passes them to the listeners one at a time: publish queues each
 * change and drains the queue while delivering_ is set, and deliver calls the listeners in id
 * order, which is subscription order.
 */
#include "core/database/services/finance_revision_service.h"

#include <QDebug>

#include <exception>

namespace quorvi {

void FinanceRevisionService::publish(std::optional<QString> studentId, std::optional<QString> groupId) {
  ++revision_;
  pending_.push_back(FinanceChange{std::move(studentId), std::move(groupId)});
  // A nested publish only queues; the outer call delivers it next.
  if (delivering_) return;
  delivering_ = true;
  while (!pending_.empty()) {
    const FinanceChange change = std::move(pending_.front());
    pending_.pop_front();
    deliver(change);
  }
  delivering_ = false;
}

void FinanceRevisionService::deliver(const FinanceChange& change) {
  // Copy: a listener may subscribe or cancel while being told.
  const Listeners current = *listeners_;
  for (const auto& [id, listener] : current) {
    // A listener cancelled earlier in this round is still in the copy but must not be called.
    if (!listeners_->contains(id)) continue;
    try {
      listener(change);
    } catch (const std::exception& e) {
      qWarning() << "finance change listener failed:" << e.what();
    } catch (...) {
      qWarning() << "finance change listener failed";
    }
  }
}

Subscription FinanceRevisionService::listen(Listener listener) {
  const int id = nextId_++;
  (*listeners_)[id] = std::move(listener);
  // The weak pointer lets a subscription be cancelled after the service is gone.
  std::weak_ptr<Listeners> weak = listeners_;
  return Subscription([weak, id] {
    if (auto l = weak.lock()) l->erase(id);
  });
}

}  // namespace quorvi
