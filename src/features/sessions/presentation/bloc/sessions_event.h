#pragma once

// Offered for reuse by other features.

#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace quorvi {

/// Lists the day's lessons; only the calendar day counts for laying the
/// day's occurrences, the whole value is passed on.
struct LoadSessionsByDate {
  QDateTime date;
  friend bool operator==(const LoadSessionsByDate&, const LoadSessionsByDate&) = default;
};

struct LoadSessionsByStudent {
  QString studentId;
  bool includeIndividualSessions = true;
  bool includeGroupSessions = true;
  std::optional<QDateTime> from;
  std::optional<QDateTime> to;
  friend bool operator==(const LoadSessionsByStudent&, const LoadSessionsByStudent&) = default;
};

struct AddNewSession {
  Session session;
  bool skipConflictCheck = false;
  friend bool operator==(const AddNewSession&, const AddNewSession&) = default;
};

struct UpdateSessionEvent {
  Session session;
  bool skipConflictCheck = false;
  friend bool operator==(const UpdateSessionEvent&, const UpdateSessionEvent&) = default;
};

/// Changes only the status: no score, notes or homework.
struct ChangeSessionStatus {
  QString sessionId;
  QString status;
  friend bool operator==(const ChangeSessionStatus&, const ChangeSessionStatus&) = default;
};

using SessionsEvent =
    std::variant<LoadSessionsByDate, LoadSessionsByStudent, AddNewSession, UpdateSessionEvent, ChangeSessionStatus>;

}  // namespace quorvi
