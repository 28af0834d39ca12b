#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace quorvi {

/// Both bounds included.
struct ReportDateRange {
  QDateTime start;
  QDateTime end;
  friend bool operator==(const ReportDateRange&, const ReportDateRange&) = default;
};

struct DailySessionCount {
  /// The day at its first moment.
  QDateTime date;
  int count = 0;
  friend bool operator==(const DailySessionCount&, const DailySessionCount&) = default;
};

/// The lessons of a window by status, subject, weekday, hour and day.
struct SessionsReportData {
  int totalSessions = 0;
  int attendedCount = 0;
  int absentCount = 0;
  int excusedCount = 0;
  int lateCount = 0;
  int postponedCount = 0;
  int cancelledCount = 0;
  double attendanceRate = 0;
  double averageScore = 0;
  int totalMinutes = 0;
  int completedMinutes = 0;
  std::map<QString, int> sessionsBySubject;
  /// The seven Arabic weekday names, Sunday first, all present.
  std::vector<std::pair<QString, int>> sessionsByWeekday;
  /// Only the hours that occur.
  std::map<int, int> sessionsByHour;
  /// Oldest day first.
  std::vector<DailySessionCount> dailyCounts;
  ReportDateRange range;
  friend bool operator==(const SessionsReportData&, const SessionsReportData&) = default;
};

}  // namespace quorvi
