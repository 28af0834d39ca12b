/*
 * Counts one day's lessons and attendance marks from rows the caller has already read. Lessons are
 * walked in time order: a private lesson's mark is its own status, a group lesson's marks come
 * from its attendance rows. Both go through one lambda that raises the counters and fills the
 * absentee list, and the rate is worked out on demand from those counters.
 */
#include "features/reports/domain/daily_attendance_tally.h"

#include <algorithm>

namespace quorvi {

namespace {

const QString kNoStudentName = QStringLiteral("—");

}  // namespace

// Excused marks stay in the divisor: 3 attended, 1 late and 1 excused give 4 x 100 / 5 = 80.
std::optional<double> DailyAttendanceTally::attendanceRate() const {
  const int marks = attended + absent + excused + late;
  if (marks == 0) return std::nullopt;
  return double(attended + late) * 100.0 / double(marks);
}

DailyAttendanceTally DailyAttendanceTally::build(const QDateTime& /*day*/,
                                                 const std::vector<GroupAttendanceData>& attendanceRows,
                                                 const QHash<QString, QString>& groupNames,
                                                 const std::vector<SessionData>& sessions,
                                                 const QHash<QString, QString>& studentNames) {
  // Deleted rows are dropped here, so a group lesson with nothing but deleted rows ends up
  // unrecorded. The pointers refer into `attendanceRows` and are used only within this call.
  QHash<QString, std::vector<const GroupAttendanceData*>> bySession;
  for (const GroupAttendanceData& row : attendanceRows) {
    if (!row.isDeleted) bySession[row.sessionId].push_back(&row);
  }

  std::vector<const SessionData*> ordered;
  ordered.reserve(sessions.size());
  for (const SessionData& s : sessions) ordered.push_back(&s);
  // Stable, so lessons at the same time keep the order given; the absentee list follows this
  // order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const SessionData* a, const SessionData* b) { return a->scheduledAt < b->scheduledAt; });

  DailyAttendanceTally tally;
  tally.totalSessions = int(sessions.size());
  // A status other than these four changes no counter.
  auto mark = [&](const QString& status, const std::optional<QString>& studentId, const SessionData& lesson) {
    if (status == u"attended") {
      ++tally.attended;
    } else if (status == u"late") {
      ++tally.late;
    } else if (status == u"absent" || status == u"excused") {
      const bool excused = status == u"excused";
      ++(excused ? tally.excused : tally.absent);
      std::optional<QString> group;
      if (lesson.groupId) {
        const auto it = groupNames.constFind(*lesson.groupId);
        if (it != groupNames.cend()) group = *it;
      }
      tally.absentees.push_back(DailyAbsentEntry{
          .studentName = studentId ? studentNames.value(*studentId, kNoStudentName) : kNoStudentName,
          .groupName = std::move(group),
          .time = lesson.scheduledAt,
          .excused = excused,
      });
    }
  };

  for (const SessionData* lesson : ordered) {
    // Tested first, so attendance rows of a cancelled or postponed lesson add no marks.
    if (lesson->status == u"cancelled" || lesson->status == u"postponed") {
      ++tally.cancelledSessions;
    } else if (!lesson->groupId) {
      if (lesson->status != u"scheduled" && lesson->studentId) {
        mark(lesson->status, lesson->studentId, *lesson);
        ++tally.recordedSessions;
      } else {
        ++tally.unrecordedSessions;
      }
    } else {
      const auto rows = bySession.constFind(lesson->id);
      if (rows != bySession.cend() && !rows->empty()) {
        // Five rows add five marks, yet the lesson is recorded once.
        for (const GroupAttendanceData* row : *rows) mark(row->status, row->studentId, *lesson);
        ++tally.recordedSessions;
      } else {
        ++tally.unrecordedSessions;
      }
    }
  }
  return tally;
}

}  // namespace quorvi
