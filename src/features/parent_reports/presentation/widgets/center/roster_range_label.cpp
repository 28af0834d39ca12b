/*
 * Turns a period into display text: thisMonth from its first day, thisWeek from both ends, and
 * anything else from its last day alone.
 */
#include "features/parent_reports/presentation/widgets/center/roster_range_label.h"

#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"

namespace quorvi {

QString rosterRangeLabel(const ParentReportPeriod& period, QStringView languageCode) {
  QString label;
  if (period.type == ParentReportPeriodType::thisMonth) {
    label = AppDateFormatter::monthYear(languageCode, period.periodFrom);
  } else if (period.type == ParentReportPeriodType::thisWeek) {
    label = AppDateFormatter::shortMonthDay(languageCode, period.periodFrom) + QStringLiteral(" – ") +
            AppDateFormatter::mediumDate(languageCode, period.periodTo);
  } else {
    label = AppDateFormatter::mediumDate(languageCode, period.periodTo);
  }
  // Runs on the joined text, so both dates of a week pass through the same digit step.
  return ArabicNumerals::localize(label, languageCode);
}

}  // namespace quorvi
