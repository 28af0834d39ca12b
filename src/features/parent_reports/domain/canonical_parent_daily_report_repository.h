#pragma once

#include "core/error/result.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_daily_report_build_request.h"
#include "features/parent_reports/domain/parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/presentation_overrides.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Builds parent reports from the account's data and keeps their revision
/// rows: draft, then reviewed, then published, which never changes again.
/// Rule violations come back as ValidationFailure sentences; anything else
/// as a DatabaseFailure with the error's text.
class CanonicalParentDailyReportRepository {
public:
  virtual ~CanonicalParentDailyReportRepository() = default;

  /// A new draft (revision 1), not stored.
  [[nodiscard]] virtual Result<ParentDailyReport> build(const ParentDailyReportBuildRequest& request) = 0;
  /// Writes a draft with a fresh `updatedAt`. A stored row that is no longer
  /// a draft is kept as it is.
  [[nodiscard]] virtual Result<ParentDailyReport> saveDraft(const ParentDailyReport& report) = 0;
  /// The stored draft with that id, none when there is no such draft.
  [[nodiscard]] virtual Result<std::optional<ParentDailyReport>> reopenDraft(const QString& id) = 0;
  [[nodiscard]] virtual Result<ParentDailyReport> review(const QString& id) = 0;
  [[nodiscard]] virtual Result<ParentDailyReport> publish(const QString& id) = 0;
  [[nodiscard]] virtual Result<ParentReportDeliveryAttempt> recordDeliveryAttempt(
      const ParentReportDeliveryAttempt& attempt) = 0;
  /// The recently updated reports, newest first.
  [[nodiscard]] virtual Result<std::vector<ParentDailyReport>> history() = 0;
  /// A stored draft or reviewed report with its presentation replaced.
  [[nodiscard]] virtual Result<ParentDailyReport> updatePresentation(const QString& id,
                                                                     const PresentationOverrides& presentation) = 0;
};

}  // namespace quorvi
