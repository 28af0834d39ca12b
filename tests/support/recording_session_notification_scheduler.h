#pragma once

// Records what the schedule and lesson writers ask of the reminders.
#include "features/notifications/domain/session_notification_scheduler.h"

#include <QStringList>

#include <vector>

namespace quorvi::testing {

class RecordingSessionNotificationScheduler final : public SessionNotificationScheduler {
public:
  void reconcile(const Session& session) override { reconciled.push_back(session); }
  void cancel(const QString& sessionId) override { cancelled << sessionId; }

  [[nodiscard]] QStringList reconciledIds() const {
    QStringList ids;
    for (const auto& s : reconciled) ids << s.id;
    return ids;
  }

  std::vector<Session> reconciled;
  QStringList cancelled;
};

}  // namespace quorvi::testing
