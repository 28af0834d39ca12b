#pragma once

// Offered for reuse by other features.

#include "features/daily_followup/domain/daily_follow_up_draft.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/parent_reports/domain/parent_daily_report_fact_overrides.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace quorvi {

/// Turns a lesson's follow-up into parent reports: asks for a report
/// preset, builds the reports with the given fact overrides and opens the
/// preview and share sheet over the page of `context`.
class DailyParentReportLauncher {
public:
  virtual ~DailyParentReportLauncher() = default;
  /// Students without a follow-up draft are left out; a student without
  /// an entry in `factOverrides` is reported from the draft alone.
  virtual void openGroup(QWidget* context, const QMap<QString, DailyFollowUpDraft>& followUpDrafts,
                         const DailyGroupReportData& report, const std::vector<DailyStudentReportData>& students,
                         const QMap<QString, ParentDailyReportFactOverrides>& factOverrides = {}) = 0;
  /// Without fact overrides the draft's changed levels and note are sent;
  /// with them, their note and facts are, and no level label.
  virtual void openStudent(QWidget* context, const DailyFollowUpDraft& followUpDraft,
                           const DailyStudentReportData& report,
                           const std::optional<ParentDailyReportFactOverrides>& factOverrides = std::nullopt) = 0;
};

}  // namespace quorvi
