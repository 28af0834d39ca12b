/*
 * Implements a one-shot delay over QTimer, whose subscription holds only a QPointer and so may be
 * cancelled after the timer is gone.
 */
#include "core/startup/delay_scheduler.h"

#include "core/di/app_shutdown.h"

#include <QPointer>
#include <QTimer>

namespace quorvi {

DelayScheduler qtDelayScheduler() {
  return [](std::chrono::milliseconds delay, std::function<void()> callback) {
    auto* timer = new QTimer(pendingWaitsOwner());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, callback = std::move(callback)] {
      // Deferred deletion keeps the captured callback alive while it runs.
      timer->deleteLater();
      callback();
    });
    timer->start(delay);
    QPointer<QTimer> guard(timer);
    return Subscription([guard] {
      if (guard) {
        guard->stop();
        guard->deleteLater();
      }
    });
  };
}

}  // namespace quorvi
