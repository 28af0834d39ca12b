#pragma once

#include "features/parent_reports/domain/parent_report_period.h"

#include <QString>
#include <QStringView>

namespace quorvi {

/// The date range of a period for the roster's period bar.
[[nodiscard]] QString rosterRangeLabel(const ParentReportPeriod& period, QStringView languageCode);

}  // namespace quorvi
