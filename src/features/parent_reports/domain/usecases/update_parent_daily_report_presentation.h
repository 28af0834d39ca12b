/*
 * Bundles a report id with its new presentation, because a use case takes a single parameter, and
 * unpacks the two for the repository.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

namespace quorvi {

struct UpdateParentDailyReportPresentationParams {
  QString reportId;
  // The complete new presentation, not a patch: a text left empty here is passed on as none, not
  // as "keep the old one".
  PresentationOverrides presentation;

  friend bool operator==(const UpdateParentDailyReportPresentationParams&,
                         const UpdateParentDailyReportPresentationParams&) = default;
};

/// Replaces the presentation of a stored report that is not published;
/// forwards to the repository.
class UpdateParentDailyReportPresentation final
    : public UseCase<ParentDailyReport, UpdateParentDailyReportPresentationParams> {
public:
  explicit UpdateParentDailyReportPresentation(CanonicalParentDailyReportRepository& repository)
      : repository_(repository) {}
  Result<ParentDailyReport> call(const UpdateParentDailyReportPresentationParams& params) override {
    return repository_.updatePresentation(params.reportId, params.presentation);
  }

private:
  CanonicalParentDailyReportRepository& repository_;
};

}  // namespace quorvi
