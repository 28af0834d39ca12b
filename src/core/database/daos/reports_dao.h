#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/exam_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/database/tables/subject_tables.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class GroupOperationalSessionFilter;

/// A student's attendance counts of a period. "attended" takes "late" in
/// too; total = attended + absent + excused.
struct AttendanceCounts {
  int attended = 0;
  int late = 0;
  int absent = 0;
  int excused = 0;
  int postponed = 0;
  int total = 0;
  friend bool operator==(const AttendanceCounts&, const AttendanceCounts&) = default;
};

/// One row of the detailed attendance log.
struct AttendanceLogEntry {
  QString id;  // the attendance row
  QDateTime date;  // the lesson's scheduled_at
  QString studentName;
  QString studentId;
  QString groupName;
  QString status;
  std::optional<QString> notes;
  friend bool operator==(const AttendanceLogEntry&, const AttendanceLogEntry&) = default;
};

struct LatestExamScore {
  bool isAbsent = false;
  std::optional<double> score;
  QString studentName;
  friend bool operator==(const LatestExamScore&, const LatestExamScore&) = default;
};

/// The newest exam of a period (none when the period has no live exam) and its scores.
struct LatestExamWithScores {
  std::optional<ExamData> exam;
  std::vector<LatestExamScore> scores;
};

struct ExpenseCategoryTotal {
  QString category;
  double totalExpenses = 0;
  friend bool operator==(const ExpenseCategoryTotal&, const ExpenseCategoryTotal&) = default;
};

/// A lesson of a student with the student's attendance row on it, if any.
struct SessionWithAttendance {
  std::optional<GroupAttendanceData> attendance;
  SessionData session;
};

/// The read-only queries behind the reports. Period bounds are inclusive
/// whole seconds, used as given; grouping by day, hour and weekday uses the
/// device's local calendar. Every lesson list passes the group operational
/// filter, and no report counts a soft-deleted lesson, attendance row,
/// student or score.
class ReportsDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The source of "now" (local time); the system clock by default.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  /// The lessons of [start, end]. With a student: their private lessons that
  /// count for them, and with `includeGroupSessions` also the group lessons
  /// they have a live attendance row on, reshaped as theirs (attendance
  /// status, score, notes, homework), all by date ascending.
  [[nodiscard]] std::vector<SessionData> getSessionsInPeriod(const QDateTime& start, const QDateTime& end,
                                                             const std::optional<QString>& studentId,
                                                             bool includeGroupSessions,
                                                             const std::optional<QString>& groupId = std::nullopt);
  /// The student's lessons of [start, end] as their performance counts
  /// them: their private lessons that count for them, and every group lesson
  /// of the period they have a live attendance row on, whatever their
  /// membership says (what was recorded for them), reshaped as theirs, all
  /// by date ascending. The reports above keep the membership window.
  [[nodiscard]] std::vector<SessionData> getRecordedSessionsOfStudentInPeriod(const QDateTime& start,
                                                                              const QDateTime& end,
                                                                              const QString& studentId);
  [[nodiscard]] AttendanceCounts getAttendanceCountByStudent(const QString& studentId, const QDateTime& start,
                                                             const QDateTime& end);
  /// The longest run of attended or late lessons since 1 January 2020, an
  /// absence breaking it.
  [[nodiscard]] int getLongestAttendanceStreak(const std::optional<QString>& groupId, bool includeGroupSessions,
                                               const std::optional<QString>& studentId);
  /// Live attendance rows of live lessons and students, inside their group's
  /// window, newest lesson first.
  [[nodiscard]] std::vector<AttendanceLogEntry> getDetailedAttendanceLogs(
      const QDateTime& start, const QDateTime& end, const std::optional<QString>& groupId = std::nullopt,
      const std::optional<QString>& studentId = std::nullopt);
  /// Lessons per local day; days without lessons are absent.
  [[nodiscard]] QMap<QDate, int> getSessionsGroupedByDay(const QDateTime& start, const QDateTime& end,
                                                         bool includeGroupSessions,
                                                         const std::optional<QString>& studentId);
  /// Lessons per local hour (0-23); hours without lessons are absent.
  [[nodiscard]] QMap<int, int> getSessionsByHour(const QDateTime& start, const QDateTime& end,
                                                 const std::optional<QString>& groupId, bool includeGroupSessions,
                                                 const std::optional<QString>& studentId);
  /// Lessons per weekday under its Arabic name, always all seven, Sunday first.
  [[nodiscard]] std::vector<std::pair<QString, int>> getSessionsByDayOfWeek(const QDateTime& start,
                                                                            const QDateTime& end,
                                                                            bool includeGroupSessions,
                                                                            const std::optional<QString>& studentId);
  /// The newest live exam of [start, end] with the live scores of live students.
  [[nodiscard]] LatestExamWithScores getLatestExamWithScores(const QDateTime& start, const QDateTime& end,
                                                             const std::optional<QString>& groupId = std::nullopt);
  /// Live expenses paid in [start, end], summed per category, largest first.
  [[nodiscard]] std::vector<ExpenseCategoryTotal> getExpensesByCategory(const QDateTime& start,
                                                                        const QDateTime& end);
  [[nodiscard]] std::vector<StudentGroupData> getAllGroups();
  /// Soft-deleted students included.
  [[nodiscard]] std::vector<StudentData> getAllStudents();
  [[nodiscard]] std::vector<Subject> getAllSubjects();
  /// Every lesson of the student, newest first: private lessons, lessons of
  /// current groups that count for them, and recorded group lessons (with
  /// the attendance row) inside their group's window.
  [[nodiscard]] std::vector<SessionWithAttendance> getAllSessionsWithAttendance(const QString& studentId);

private:
  [[nodiscard]] GroupOperationalSessionFilter operationalFilter() const;
  [[nodiscard]] std::vector<SessionData> groupSessionsForStudentInPeriod(const QDateTime& start,
                                                                         const QDateTime& end,
                                                                         const std::optional<QString>& groupId,
                                                                         const QString& studentId,
                                                                         bool insideMembership = true);

  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace quorvi
