#pragma once

#include <QString>
#include <QStringView>

namespace quorvi {

struct ParentReportPeriod;

/// The date range of a report period for headings, in the formats of
/// `languageCode` and with its digits: a month as "March 2026", a week as
/// "Mar 1 – Mar 7, 2026", any other period as its last day "Mar 7, 2026".
[[nodiscard]] QString parentReportPeriodRangeLabel(const ParentReportPeriod& period, QStringView languageCode);

}  // namespace quorvi
