#pragma once

#include "features/daily_followup/domain/follow_up_levels.h"
#include "features/parent_reports/domain/parent_report_json.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/parent_report_snapshots.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// One lesson of a period report.
struct PeriodSessionEntry {
  QString sessionId;
  QDateTime sessionDate;
  SessionFollowUpAttendance attendance = SessionFollowUpAttendance::notRecorded;
  std::optional<bool> homeworkDone;
  std::optional<int> recitationScore;
  std::optional<int> recitationMaxScore;
  std::optional<int> performanceScore;
  std::optional<QString> note;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static PeriodSessionEntry fromJson(const ParentReportJson& json);
  friend bool operator==(const PeriodSessionEntry&, const PeriodSessionEntry&) = default;
};

/// One custom follow-up field summed over a period.
struct PeriodCustomFieldSummary {
  QString fieldId;
  QString fieldLabel;
  /// A field with fixed options rather than free text.
  bool isSelect = false;
  /// Option label to the number of lessons that recorded it, in order of
  /// first appearance; empty for free-text fields.
  std::vector<std::pair<QString, int>> optionCounts;
  std::optional<QString> mostRecentValue;
  std::optional<QDateTime> mostRecentDate;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static PeriodCustomFieldSummary fromJson(const ParentReportJson& json);
  friend bool operator==(const PeriodCustomFieldSummary&, const PeriodCustomFieldSummary&) = default;
};

/// The counts and entries of a student's lessons in a report's period.
struct ParentReportPeriodAggregate {
  ParentReportPeriodType type = ParentReportPeriodType::thisWeek;
  QDateTime from;
  QDateTime to;
  /// Lessons of the student that happened in the period.
  int sessionsCount = 0;
  int presentCount = 0;
  int lateCount = 0;
  int absentCount = 0;
  int excusedCount = 0;
  int homeworkEvaluatedCount = 0;
  int homeworkDoneCount = 0;
  /// The ratings averaged and rounded; none when no lesson was rated.
  std::optional<int> averagePerformanceScore;
  /// Mean of score over maximum; none when no recitation was scored.
  std::optional<double> recitationAverageRatio;
  std::vector<PeriodExamEntry> examEntries;
  std::vector<PeriodCustomFieldSummary> customFieldSummaries;
  int notesCount = 0;
  std::optional<QString> mostRecentNote;
  std::optional<QDateTime> mostRecentNoteDate;
  /// Oldest first.
  std::vector<PeriodSessionEntry> sessionEntries;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ParentReportPeriodAggregate fromJson(const ParentReportJson& json);
  friend bool operator==(const ParentReportPeriodAggregate&, const ParentReportPeriodAggregate&) = default;
};

}  // namespace quorvi
