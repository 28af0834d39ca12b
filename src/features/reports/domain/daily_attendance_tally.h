#pragma once

#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/scheduling_tables.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// One absent or excused mark of the day.
struct DailyAbsentEntry {
  /// "—" when the student has no name entry.
  QString studentName;
  /// None for a private lesson or a group without a name entry.
  std::optional<QString> groupName;
  /// The lesson's scheduled time.
  QDateTime time;
  bool excused = false;
  friend bool operator==(const DailyAbsentEntry&, const DailyAbsentEntry&) = default;
};

/// What happened to one day's lessons and their attendance. Every lesson
/// is counted once: recorded, unrecorded or cancelled (also postponed).
struct DailyAttendanceTally {
  int totalSessions = 0;
  int recordedSessions = 0;
  int unrecordedSessions = 0;
  int cancelledSessions = 0;
  int attended = 0;
  int absent = 0;
  int excused = 0;
  int late = 0;
  /// In lesson order, then in the order the marks were read.
  std::vector<DailyAbsentEntry> absentees;

  /// (attended + late) x 100 / all four marks; none without marks.
  [[nodiscard]] std::optional<double> attendanceRate() const;

  /// `day` plays no part: the sessions given are the day's.
  [[nodiscard]] static DailyAttendanceTally build(const QDateTime& day,
                                                  const std::vector<GroupAttendanceData>& attendanceRows,
                                                  const QHash<QString, QString>& groupNames,
                                                  const std::vector<SessionData>& sessions,
                                                  const QHash<QString, QString>& studentNames);

  friend bool operator==(const DailyAttendanceTally&, const DailyAttendanceTally&) = default;
};

}  // namespace quorvi
