#pragma once

// Offered for reuse by other features.

#include "features/schedule/domain/entities/session_conflict.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace quorvi {

struct SessionsInitial {
  friend bool operator==(const SessionsInitial&, const SessionsInitial&) = default;
};

struct SessionsLoading {
  friend bool operator==(const SessionsLoading&, const SessionsLoading&) = default;
};

/// A list of lessons and what it was loaded for, so a write can reload it.
struct SessionsLoaded {
  std::vector<Session> sessions;
  std::optional<QDateTime> date;
  std::optional<QString> studentId;
  SessionLoadMode mode = SessionLoadMode::byDate;
  bool includeIndividualSessions = true;
  bool includeGroupSessions = true;
  std::optional<QDateTime> from;
  std::optional<QDateTime> to;
  friend bool operator==(const SessionsLoaded&, const SessionsLoaded&) = default;
};

struct SessionsError {
  QString message;
  friend bool operator==(const SessionsError&, const SessionsError&) = default;
};

struct SessionActionSuccess {
  QString message;
  friend bool operator==(const SessionActionSuccess&, const SessionActionSuccess&) = default;
};

/// The lesson was not written: it overlaps these. The screen decides and
/// sends it again with the check skipped to go on.
struct SessionConflictWarning {
  Session session;
  std::vector<SessionConflict> conflicts;
  bool isUpdate = false;
  friend bool operator==(const SessionConflictWarning&, const SessionConflictWarning&) = default;
};

using SessionsState = std::variant<SessionsInitial, SessionsLoading, SessionsLoaded, SessionsError,
                                   SessionActionSuccess, SessionConflictWarning>;

}  // namespace quorvi
