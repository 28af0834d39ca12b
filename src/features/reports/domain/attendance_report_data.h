#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace quorvi {

/// One group attendance entry of the log.
struct DetailedAttendanceLog {
  QString id;
  /// The lesson's scheduled time.
  QDateTime date;
  QString studentName;
  QString studentId;
  /// The lesson's group name; none for a private lesson.
  std::optional<QString> groupName;
  QString status;
  std::optional<QString> notes;
  friend bool operator==(const DetailedAttendanceLog&, const DetailedAttendanceLog&) = default;
};

/// One student's absences of the log.
struct StudentAbsences {
  QString studentName;
  int count = 0;
  friend bool operator==(const StudentAbsences&, const StudentAbsences&) = default;
};

/// Attendance of a window: rates in percent (unrounded), the longest run of
/// attended or late lessons since 2020, the log newest first and the
/// absences per student (by id: two students of one name count apart).
struct AttendanceReportData {
  double attendanceRate = 0;
  double absenceRate = 0;
  double excusedRate = 0;
  int longestStreak = 0;
  std::vector<DetailedAttendanceLog> logs;
  std::map<QString, StudentAbsences> absencesByStudent;
  friend bool operator==(const AttendanceReportData&, const AttendanceReportData&) = default;
};

}  // namespace quorvi
