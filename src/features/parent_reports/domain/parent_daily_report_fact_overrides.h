#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"

#include <QString>

#include <optional>

namespace quorvi {

/// Facts of one student's daily report that replace the stored follow-up
/// values, such as an attendance draft not saved yet. Each `has...` mark
/// says the fact is given, so a given none (no rating) is told apart from a
/// fact left to the stored follow-up.
struct ParentDailyReportFactOverrides {
  /// None leaves the attendance to the stored follow-up.
  std::optional<ReportAttendance> attendance;
  /// 1 to 5.
  std::optional<int> performanceRating;
  bool hasPerformanceRating = false;
  std::optional<bool> homeworkDone;
  bool hasHomeworkDone = false;
  std::optional<int> recitationScore;
  std::optional<int> recitationMaxScore;
  bool hasRecitation = false;
  std::optional<QString> teacherNote;
  bool hasTeacherNote = false;

  friend bool operator==(const ParentDailyReportFactOverrides&, const ParentDailyReportFactOverrides&) = default;
};

}  // namespace quorvi
