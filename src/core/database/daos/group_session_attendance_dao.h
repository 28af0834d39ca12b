#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// One row of the attendance log: the attendance row with its student,
/// lesson and the lesson's group.
struct AttendanceRecordWithDetails {
  GroupAttendanceData attendance;
  StudentData student;
  SessionData session;
  /// Always set on returned records: rows without a group are dropped.
  std::optional<StudentGroupData> group;

  friend bool operator==(const AttendanceRecordWithDetails&, const AttendanceRecordWithDetails&) = default;
};

/// The status counts of one lesson; `other` holds every text that is none of
/// the four attendance statuses.
struct AttendanceSessionSummary {
  int attended = 0;
  int absent = 0;
  int excused = 0;
  int late = 0;
  int other = 0;

  [[nodiscard]] int total() const { return attended + absent + excused + late + other; }
  friend bool operator==(const AttendanceSessionSummary&, const AttendanceSessionSummary&) = default;
};

/// The data-access object of `group_session_attendance`: the guarded upsert
/// of one student's attendance in a lesson (under the pair's deterministic
/// id), reads by lesson, lessons, student and id, status counts, the
/// attendance log with its joined rows, and pulled workspace rows. Queues
/// nothing for the workspace: the callers do, with the same id.
class GroupSessionAttendanceDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The source of "now" (local time); the system clock by default.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  /// Writes the pair's row: refuses (LessonStateError "Attendance is not
  /// writable for this session") a missing or deleted lesson, a lesson status
  /// that takes no attendance, a lesson before its group's start day and a
  /// student whose memberships all ended on or before the lesson day. A new
  /// row gets the pair's deterministic id; an existing one gets the present
  /// columns and comes back to life unless the companion sets `isDeleted`.
  /// Returns the new rowid after an insert, the rows updated (1) after an
  /// update. A companion without sessionId or studentId throws
  /// LessonArgumentError before any read.
  qint64 upsertAttendance(const GroupSessionAttendanceCompanion& attendance);

  /// The row with that id, deleted or not.
  [[nodiscard]] std::optional<GroupAttendanceData> getById(const QString& id);
  [[nodiscard]] std::vector<GroupAttendanceData> getAttendanceForSession(const QString& sessionId);
  /// Live rows of the lessons; no query for an empty list.
  [[nodiscard]] std::vector<GroupAttendanceData> getAttendanceForSessions(const QStringList& sessionIds);
  [[nodiscard]] std::vector<GroupAttendanceData> getAttendanceForStudent(const QString& studentId);
  /// Lesson id to its status counts over live rows; lessons without rows are
  /// absent. No query for an empty list.
  [[nodiscard]] QHash<QString, AttendanceSessionSummary> getAttendanceSummaryForSessions(
      const QStringList& sessionIds);

  /// Rows created today (local day, half-open: a row at 00:00:00 of tomorrow
  /// is tomorrow's), newest first, of live students and lessons inside their
  /// group's window.
  [[nodiscard]] std::vector<AttendanceRecordWithDetails> getTodayAttendanceWithDetails();
  /// The same without the day condition.
  [[nodiscard]] std::vector<AttendanceRecordWithDetails> getAllAttendanceWithDetails();
  /// The newest `limit` rows of the full log, as getAllAttendanceWithDetails
  /// orders them; rows of lessons before their group's start are left out
  /// after the limit, so fewer may come back.
  [[nodiscard]] std::vector<AttendanceRecordWithDetails> getLatestAttendanceWithDetails(int limit);

  /// A pulled workspace row: inserted, or its columns replace the row with
  /// the same id. A pair stored under another id fails on the unique key.
  qint64 applyRemoteUpsert(const GroupSessionAttendanceCompanion& attendance);

private:
  [[nodiscard]] std::vector<AttendanceRecordWithDetails> detailsWhere(const QString& condition, const SqlArgs& args,
                                                                     int limit = -1);

  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace quorvi
