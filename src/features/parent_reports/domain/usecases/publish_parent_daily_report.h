/*
 * Passes one string to the repository's publish and returns its result unchanged, adding no check
 * of its own; the repository is only referenced, so it must outlive this object.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

namespace quorvi {

/// Publishes a reviewed report; forwards to the repository.
class PublishParentDailyReport final : public UseCase<ParentDailyReport, QString> {
public:
  explicit PublishParentDailyReport(CanonicalParentDailyReportRepository& repository) : repository_(repository) {}
  Result<ParentDailyReport> call(const QString& params) override { return repository_.publish(params); }

private:
  CanonicalParentDailyReportRepository& repository_;
};

}  // namespace quorvi
