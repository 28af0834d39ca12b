/*
 * Picks a date format by period type and then localizes the digits of the result. A month is named
 * from its first day, a week joins both ends with an en dash, and other types show the last day.
 */
#include "features/parent_reports/presentation/widgets/parent_report_period_range_label.h"

#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "features/parent_reports/domain/parent_report_period.h"

namespace quorvi {

QString parentReportPeriodRangeLabel(const ParentReportPeriod& period, QStringView languageCode) {
  QString label;
  switch (period.type) {
    case ParentReportPeriodType::thisMonth:
      label = AppDateFormatter::monthYear(languageCode, period.periodFrom);
      break;
    case ParentReportPeriodType::thisWeek:
      label = AppDateFormatter::shortMonthDay(languageCode, period.periodFrom) + QStringLiteral(" \u2013 ") +
              AppDateFormatter::mediumDate(languageCode, period.periodTo);
      break;
    // Covers today and any further type; periodFrom is not read here.
    default:
      label = AppDateFormatter::mediumDate(languageCode, period.periodTo);
      break;
  }
  return ArabicNumerals::localize(label, languageCode);
}

}  // namespace quorvi
