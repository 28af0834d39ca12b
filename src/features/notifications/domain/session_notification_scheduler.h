#pragma once

#include "features/sessions/domain/session.h"

#include <QString>

namespace quorvi {

/// Plans and cancels the local reminders of lessons. Never throws: an
/// implementation logs its own failures.
class SessionNotificationScheduler {
public:
  virtual ~SessionNotificationScheduler() = default;
  /// Plans the reminders of one lesson anew.
  virtual void reconcile(const Session& session) = 0;
  virtual void cancel(const QString& sessionId) = 0;
};

/// Plans nothing: what the account uses until the notification engine lands.
class NoSessionNotifications final : public SessionNotificationScheduler {
public:
  void reconcile(const Session&) override {}
  void cancel(const QString&) override {}
};

}  // namespace quorvi
