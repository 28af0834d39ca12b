#pragma once

#include "features/parent_reports/domain/parent_daily_report_fact_overrides.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/presentation_overrides.h"
#include "features/parent_reports/domain/resolved_parent_report_config.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>

namespace quorvi {

/// What to build one parent report from. The type `today` of the period
/// asks for a daily report of one lesson; every other type for a period
/// report over the period's held lessons.
struct ParentDailyReportBuildRequest {
  QString studentId;
  /// The end of the period (for a day, 23:59:59.999 of that day).
  QDateTime reportDate;
  ParentReportPeriod period;
  /// Absent for a private student.
  std::optional<QString> groupId;
  /// A lesson the caller chose; absent: the build finds the lesson of the day.
  std::optional<QString> sessionId;
  /// Copied into the report unchanged.
  PresentationOverrides presentation;
  /// Copied into the report as its configuration; finance is read only
  /// when it includes the finance section.
  std::optional<ResolvedParentReportConfig> config;
  /// Field id to the text the teacher typed; a named field wins over the
  /// stored follow-up value, even when blank.
  std::optional<std::map<QString, QString>> customFieldOverrides;
  /// Facts of the attendance editor that replace the stored ones.
  std::optional<ParentDailyReportFactOverrides> factOverrides;

  friend bool operator==(const ParentDailyReportBuildRequest&, const ParentDailyReportBuildRequest&) = default;
};

}  // namespace quorvi
