/*
 * Pure helpers that turn payments, dates and period summaries into the labels and figures of the
 * financial tab. They share no state and can be called in any order.
 */
#include "features/reports/presentation/widgets/reports_main/reports_main_data_utils.h"

#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <algorithm>

namespace quorvi {

namespace {

constexpr const char16_t* kArabicMonths[12] = {u"يناير", u"فبراير", u"مارس",  u"أبريل",  u"مايو",   u"يونيو",
                                               u"يوليو", u"أغسطس",  u"سبتمبر", u"أكتوبر", u"نوفمبر", u"ديسمبر"};
constexpr const char16_t* kEnglishMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

}  // namespace

// Out-of-range months are clamped so the table index stays within 0 to 11: month 0 gives index 0,
// month 13 gives index 11.
QString ReportsMainDataUtils::monthLabel(int month, QStringView languageCode) {
  const int index = std::clamp(month - 1, 0, 11);
  return QString::fromUtf16(languageCode == u"ar" ? kArabicMonths[index] : kEnglishMonths[index]);
}

QString ReportsMainDataUtils::shortMonthLabel(const QWidget* widget, int month) {
  return monthLabel(month, report_ui::languageCode(widget));
}

int ReportsMainDataUtils::daysInMonth(const QDateTime& date) {
  const int days = date.date().daysInMonth();
  // An invalid date has no month; the tab divides by this.
  return days > 0 ? days : 30;
}

std::pair<double, double> ReportsMainDataUtils::splitRevenueByEnrollment(const std::vector<Payment>& payments) {
  // Summed in the base currency: payments of several currencies add up, and
  // the donut's centre total is in the base currency too.
  double group = 0;
  double individual = 0;
  // A missing and an empty group id both count as individual, so each payment lands in exactly one
  // sum and the two add up to the total. No payments give (0, 0).
  for (const Payment& p : payments) {
    if (p.groupId && !p.groupId->isEmpty()) group += double(p.amountInBaseCurrency);
    else individual += double(p.amountInBaseCurrency);
  }
  return {group, individual};
}

// Takes its own copy, so the caller's order is untouched.
std::vector<FinancePeriodSummary> ReportsMainDataUtils::lastMonthsAscending(std::vector<FinancePeriodSummary> summaries) {
  std::stable_sort(summaries.begin(), summaries.end(), [](const FinancePeriodSummary& a, const FinancePeriodSummary& b) {
    // Year and month become one running number, which keeps the order across a new year: December
    // 2024 is 24300 and January 2025 is 24301.
    return a.year * 12 + a.month < b.year * 12 + b.month;
  });
  // Drops from the front, where the oldest are: of eight summaries the first two go. The size
  // check keeps end() - 6 within the vector.
  if (summaries.size() > 6) summaries.erase(summaries.begin(), summaries.end() - 6);
  return summaries;
}

}  // namespace quorvi
