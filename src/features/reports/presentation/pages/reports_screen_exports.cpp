/*
 * Turns report data into ReportPdfRequest values whose texts are already formatted, so that a PDF
 * writer has no wording left to choose. The performance, financial and daily builders each start
 * from frame(), which sets title, period, creation date and direction, and then fill the figure
 * cards and the tables. Nothing is kept between calls and the current time is a parameter. The
 * financial document writes its money and margin as plain digits, while the other two go through
 * locale-aware format helpers.
 */
#include "features/reports/presentation/pages/reports_screen_exports.h"

#include "core/utils/app_date_formatter.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/presentation/bloc/finance_state.h"
#include "features/performance/domain/performance_dashboard.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace {

// The frame every export shares: the creation line and the direction.
ReportPdfRequest frame(const AppLocalizations& t, const QString& title, const QString& period, const QDateTime& now) {
  // Leaves the cards and tables empty for the caller to fill. The direction flag is an exact match
  // on "ar", so another spelling of the locale name leaves it false.
  ReportPdfRequest r;
  r.title = title;
  r.periodLabel = t.pick(u"الفترة", u"Period");
  r.periodValue = period;
  r.generatedLabel = t.pick(u"تاريخ الإنشاء", u"Generated on");
  r.generatedValue = AppDateFormatter::mediumDate(t.localeName(), now);
  r.isArabic = t.localeName() == u"ar";
  return r;
}

// An absent value becomes the caller's wording, but a present 0.0 still prints as a percentage: a
// score of zero must not look like missing data.
QString percentOr(const std::optional<double>& value, const QString& none, const QString& language) {
  return value ? ReportFormatUtils::percent(*value, language) : none;
}

}  // namespace

ReportPdfRequest ReportsScreenExports::performance(const PerformanceDashboard& d, const AppLocalizations& t,
                                                   const QDateTime& now) {
  const PerformanceFormat format(t);
  const QString& lang = format.languageCode();
  ReportPdfRequest r = frame(t, t.pick(u"تقرير الأداء", u"Performance Report"), format.periodLabel(d.period), now);
  const PerformanceOverview& o = d.overview;
  r.kpis = {
      {t.pick(u"متوسط الأداء", u"Average performance"), format.score(o.averageScore)},
      {t.pick(u"نسبة الحضور", u"Attendance rate"), format.score(o.attendanceRate)},
      {t.pick(u"طلاب لديهم حصص", u"Students with lessons"), format.count(o.studentCount)},
      {t.pick(u"الحصص", u"Lessons"), format.count(o.lessonCount)},
      {t.pick(u"تحسّن أداؤهم", u"Improving"), format.count(o.improvedCount)},
      {t.pick(u"يحتاجون متابعة", u"Need follow-up"), format.count(o.attentionCount)},
  };
  // Two wordings for a missing value: the score columns say that there is not enough data, the
  // attendance and change columns show a dash.
  const QString notEnough = t.pick(u"لا توجد بيانات كافية", u"Not enough data");
  const QString dash = u"—"_s;
  // The change is current minus previous, so a rise from 72 to 80 passes 8 and a fall from 80 to
  // 72 passes -8. Without a trend the dash is shown, which is not the same as a change of zero.
  auto change = [&](const std::optional<PerformanceTrend>& trend) {
    return trend ? format.signedChange(trend->currentScore - trend->previousScore) : dash;
  };

  PdfTable groups{.title = t.pick(u"مقارنة المجموعات", u"Group comparison"),
                  .headers = {t.pick(u"المجموعات", u"Groups"), t.pick(u"الأداء", u"Performance"),
                              t.pick(u"الحضور", u"Attendance"), t.pick(u"الطلاب", u"Students"),
                              t.pick(u"الحصص", u"Lessons"), t.pick(u"التغير", u"Change")},
                  .rows = {}};
  // Cells belong to headers by position alone, so a column added or moved here needs the same
  // change in the header list above.
  for (const GroupPeriodPerformance& g : d.groups) {
    groups.rows.push_back({g.groupName, percentOr(g.averageScore, notEnough, lang),
                           percentOr(g.attendance.rate(), dash, lang), ReportFormatUtils::amount(g.studentCount, lang),
                           ReportFormatUtils::amount(g.lessonCount, lang), change(g.trend)});
  }
  PdfTable students{.title = t.pick(u"الطلاب الذين لديهم حصص في الفترة", u"Students with lessons in the period"),
                    .headers = {t.pick(u"الطلاب", u"Students"), t.pick(u"المجموعات", u"Groups"),
                                t.pick(u"الأداء", u"Performance"), t.pick(u"الحضور", u"Attendance"),
                                t.pick(u"الحصص", u"Lessons"), t.pick(u"التغير", u"Change")},
                    .rows = {}};
  for (const StudentPeriodPerformance& s : d.students) {
    // A score counts only when the result is marked as having enough data; otherwise the empty
    // optional makes percentOr() write the notEnough text.
    const std::optional<double> score =
        s.result.hasEnoughData ? s.result.overallScore : std::optional<double>();
    students.rows.push_back({s.studentName, format.groupOrPrivate(s), percentOr(score, notEnough, lang),
                             percentOr(s.attendance.rate(), dash, lang), ReportFormatUtils::amount(s.sessionCount, lang),
                             change(s.trend)});
  }
  // Groups come before students, and both tables are put in even without rows. The locals are
  // moved from and must not be read afterwards.
  r.tables = {std::move(groups), std::move(students)};
  return r;
}

// QString::number() uses no digit grouping and no local digits, so 12500 with the code "USD" gives
// "12500 USD" in both languages.
QString ReportsScreenExports::plainMoney(qint64 amount, const QString& currency) {
  return QString::number(amount) + u' ' + currency;
}

// The zero check avoids a division by zero. The division is done in double because whole-number
// division would cut 250 of 2000 to 0; here it gives 0.125 and prints as "12.5%". A small loss
// such as -3 of 10000 is -0.03, which falls under the 0.05 limit and prints as "0.0%".
QString ReportsScreenExports::profitMargin(qint64 netProfit, qint64 netRevenue) {
  double margin = netRevenue == 0 ? 0.0 : double(netProfit) / double(netRevenue) * 100.0;
  // A margin that rounds to zero reads 0.0%, never -0.0%.
  if (std::abs(margin) < 0.05) margin = 0.0;
  return QString::number(margin, 'f', 1) + u'%';
}

ReportPdfRequest ReportsScreenExports::financial(const FinanceLoaded& loaded, const std::vector<Payment>& payments,
                                                 const AppLocalizations& t, const QDateTime& now) {
  const FinancePeriodSummary& s = loaded.summary;
  ReportPdfRequest r = frame(t, u"التقرير المالي"_s, AppDateFormatter::monthYear(t.localeName(), loaded.selectedMonth), now);
  // The figures are in the base currency; each card names what it sums.
  r.kpis = {
      {t.pick(u"الإيرادات المتوقعة", u"Expected revenue"), plainMoney(s.expectedTotal, s.baseCurrency)},
      {t.pick(u"إجمالي المصروفات", u"Total Expenses"), plainMoney(s.expensesTotal, s.baseCurrency)},
      {t.pick(u"صافي الربح (المقبوض − المصروفات)", u"Net profit (cash in − expenses)"), plainMoney(s.netAfterExpenses, s.baseCurrency)},
      {t.pick(u"نسبة الربح", u"Profit Margin"), profitMargin(s.netAfterExpenses, s.netCash)},
  };
  PdfTable table{.title = t.pick(u"أحدث المعاملات", u"Recent Transactions"),
                 .headers = {t.pick(u"تاريخ الدفع", u"Paid on"), t.pick(u"المبلغ", u"Amount")},
                 .rows = {}};
  // Takes the front of the list in the order received, so the caller's sorting decides which
  // payments appear. With 350 payments the rows stop at 200; with 12 all of them are listed.
  const size_t shown = std::min(payments.size(), size_t(kMaxPayments));
  table.rows.reserve(shown);
  for (size_t i = 0; i < shown; ++i) {
    const Payment& p = payments[i];
    // A payment keeps its own currency: amounts of several currencies are
    // never written under the base code.
    table.rows.push_back({AppDateFormatter::mediumDate(t.localeName(), p.paidAt), plainMoney(p.amount, p.currency)});
  }
  r.tables = {std::move(table)};
  return r;
}

ReportPdfRequest ReportsScreenExports::daily(const DailyPaymentsTally& payments,
                                             const std::optional<DailyAttendanceTally>& attendance,
                                             const QString& currency, const AppLocalizations& t, const QDateTime& now) {
  const QString& lang = t.localeName();
  const bool arabic = !t.isEnglish();
  ReportPdfRequest r = frame(t, t.pick(u"الحصر اليومي", u"Daily Tally"), AppDateFormatter::date(lang, payments.day), now);
  // The helpers are given a double, which holds whole numbers exactly up to 2^53, so amounts below
  // that keep their value.
  auto money = [&](qint64 v) { return ReportFormatUtils::amountWithCurrency(double(v), currency, lang); };
  auto count = [&](qint64 v) { return ReportFormatUtils::amount(double(v), lang); };
  const QString absentWord = t.pick(u"غائب", u"Absent");
  const QString excusedWord = t.pick(u"بعذر", u"Excused");
  const QString reversedWord = t.pick(u"مرتجع", u"Reversed");

  // A tally without sessions would only add cards of zeros, so a day without lessons starts with
  // the payment cards.
  const bool withAttendance = attendance && attendance->totalSessions != 0;
  if (withAttendance) {
    const DailyAttendanceTally& a = *attendance;
    const std::optional<double> rate = a.attendanceRate();
    // Late students were there and count as present: 12 attended and 3 late show 15.
    r.kpis.push_back({t.pick(u"حاضر", u"Present"), count(a.attended + a.late)});
    r.kpis.push_back({absentWord, count(a.absent)});
    r.kpis.push_back({excusedWord, count(a.excused)});
    r.kpis.push_back({t.pick(u"نسبة الحضور", u"Attendance rate"), rate ? ReportFormatUtils::percent(*rate, lang) : u"—"_s});
  }
  const QString paymentsCount = t.pick(u"عدد عمليات الدفع", u"Payments count");
  r.kpis.push_back({paymentsCount, count(payments.paymentCount)});
  r.kpis.push_back({t.pick(u"إجمالي المحصّل", u"Total collected"), money(payments.netTotal())});
  r.kpis.push_back({t.pick(u"عدد الطلاب", u"Students"), count(payments.payerCount)});
  if (payments.reversedTotal > 0) r.kpis.push_back({reversedWord, money(payments.reversedTotal)});

  const QString studentHeader = t.pick(u"الطالب", u"Student");
  const QString timeHeader = t.pick(u"الوقت", u"Time");
  const QString methodHeader = t.pick(u"طريقة الدفع", u"Method");
  const QString amountHeader = t.pick(u"المبلغ", u"Amount");
  // This test looks at the list itself, not at withAttendance, so a day on which nobody was absent
  // gets no empty table.
  if (attendance && !attendance->absentees.empty()) {
    PdfTable absent{.title = t.pick(u"الغائبون", u"Absent students"),
                    .headers = {studentHeader, t.pick(u"المجموعة", u"Group"), timeHeader, t.pick(u"الحالة", u"Status")},
                    .rows = {}};
    for (const DailyAbsentEntry& e : attendance->absentees) {
      absent.rows.push_back({e.studentName, e.groupName.value_or(t.pick(u"حصة خاصة", u"Private lesson")),
                             AppDateFormatter::time(lang, e.time), e.excused ? excusedWord : absentWord});
    }
    r.tables.push_back(std::move(absent));
  }
  if (!payments.methodTotals.empty()) {
    PdfTable methods{.title = t.pick(u"حسب طريقة الدفع", u"By payment method"),
                     .headers = {methodHeader, paymentsCount, amountHeader},
                     .rows = {}};
    for (const DailyTallyMethodTotal& m : payments.methodTotals)
      methods.rows.push_back({paymentMethodLabel(m.method, arabic), count(m.count), money(m.amount)});
    r.tables.push_back(std::move(methods));
  }
  PdfTable entries{.title = t.pick(u"عمليات الدفع", u"Payments"),
                   .headers = {studentHeader, timeHeader, methodHeader, amountHeader},
                   .rows = {}};
  for (const DailyTallyEntry& e : payments.entries) {
    QString amount = money(e.netAmount);
    if (e.reversed) amount += u" ("_s + reversedWord + u')';
    entries.rows.push_back({e.studentName, AppDateFormatter::time(lang, e.paidAt), paymentMethodLabel(e.method, arabic),
                            amount});
  }
  // Added without a test, unlike the two tables before it: a day without payments still shows the
  // headers.
  r.tables.push_back(std::move(entries));
  return r;
}

// Only the calendar date of `day` is used, so two exports of one day get the same name. The
// year-month-day order makes the names sort by date.
QString ReportsScreenExports::dailyFileName(const QDateTime& day) {
  return u"daily-tally-"_s + day.date().toString(u"yyyy-MM-dd"_s) + u".pdf"_s;
}

}  // namespace quorvi
