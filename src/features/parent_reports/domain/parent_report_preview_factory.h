#pragma once

#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/parent_report_settings.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

/// A complete but made-up report that shows how a preset looks with the
/// current settings before any real report exists. Never stored or sent;
/// every id starts with "preview-sample-".
class ParentReportPreviewFactory final {
public:
  /// `clock` gives the current local time (the sample's "now").
  explicit ParentReportPreviewFactory(std::function<QDateTime()> clock = {});

  /// A daily sample for `today`, a period sample for any other type. The
  /// facts hold only what the resolved sections include.
  [[nodiscard]] ParentDailyReport buildSample(const ParentReportPreset& preset, const ParentReportSettings& settings,
                                              ParentReportPeriodType periodType = ParentReportPeriodType::today) const;

private:
  ParentReportConfigResolver resolver_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
