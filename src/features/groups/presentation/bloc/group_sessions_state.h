#pragma once

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/tables/scheduling_tables.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

struct GroupSessionsLoading {
  friend bool operator==(const GroupSessionsLoading&, const GroupSessionsLoading&) = default;
};

/// A group's lessons of every month, and the month on show.
struct GroupSessionsLoaded {
  /// Not deleted, inside the group's window, by start rising.
  std::vector<SessionData> sessions;
  /// Lesson id to its attendance counts; lessons without rows are absent.
  QHash<QString, AttendanceSessionSummary> attendanceSummaries;
  /// Postponed lesson id to its live make-up.
  QHash<QString, SessionData> makeupsByOrigin;
  /// The first day of the month on show, at local midnight.
  QDateTime month;

  [[nodiscard]] GroupSessionsLoaded copyWith(const QDateTime& newMonth) const {
    GroupSessionsLoaded copy = *this;
    copy.month = newMonth;
    return copy;
  }
  friend bool operator==(const GroupSessionsLoaded&, const GroupSessionsLoaded&) = default;
};

struct GroupSessionsError {
  QString message;
  friend bool operator==(const GroupSessionsError&, const GroupSessionsError&) = default;
};

using GroupSessionsState = std::variant<GroupSessionsLoading, GroupSessionsLoaded, GroupSessionsError>;

}  // namespace quorvi
