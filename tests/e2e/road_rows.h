#pragma once

// Reads of the account database that several steps share: the rows a step
// looks up by the names of the plan (groups, students, lessons).

#include "road.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace quorvi::e2e {

/// A stored date-time column (epoch seconds or ISO text) as local time.
[[nodiscard]] QDateTime storedTime(const QVariant& value);

/// The id of the live group or student of that name; empty when none.
[[nodiscard]] QString groupIdNamed(const Road& road, const QString& name);
[[nodiscard]] QString studentIdNamed(const Road& road, const QString& name);
/// The student's card code; empty when none.
[[nodiscard]] QString studentCode(const Road& road, const QString& studentId);

/// One lesson row.
struct RoadLesson {
  QString id;
  QDateTime at;
  qint64 minutes = 0;
  QString status;
};

/// The live lesson of the group (or private student) that starts at `at`.
[[nodiscard]] std::optional<RoadLesson> groupLessonAt(const Road& road, const QString& groupId, const QDateTime& at);
[[nodiscard]] std::optional<RoadLesson> privateLessonAt(const Road& road, const QString& studentId,
                                                        const QDateTime& at);

/// The status of the student's live attendance row in the lesson; empty
/// when there is none.
[[nodiscard]] QString attendanceStatus(const Road& road, const QString& sessionId, const QString& studentId);

}  // namespace quorvi::e2e
