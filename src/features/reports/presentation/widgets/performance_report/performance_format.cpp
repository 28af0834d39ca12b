/*
 * Turns scores, counts, periods and enum values into the Arabic or English wording of the
 * performance report. An object is bound to one AppLocalizations and keeps its language code for
 * number and date helpers and an English flag for choosing between paired literals. The longer
 * phrases are built from the short ones: comparedWith uses periodLabel, and reason uses score and
 * count, so a change to those shows up in both. No method changes the object's state.
 */
#include "features/reports/presentation/widgets/performance_report/performance_format.h"

#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "l10n/app_localizations.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace quorvi {

// Only the address of the localizations is kept, and the plural methods read through it later, so
// the localizations must outlive this object and its copies.
PerformanceFormat::PerformanceFormat(const AppLocalizations& localizations)
    : l10n_(&localizations), languageCode_(localizations.localeName()), english_(localizations.isEnglish()) {}

// The Arabic forms for one and two carry the amount in the words themselves and therefore have no
// {count} placeholder.
QString PerformanceFormat::students(int value) const {
  return l10n_->pickPlural(value,
                           {.one = u"طالب واحد",
                            .two = u"طالبان",
                            .few = u"{count} طلاب",
                            .many = u"{count} طالبًا",
                            .other = u"{count} طالب"},
                           {.one = u"1 student", .other = u"{count} students"});
}

QString PerformanceFormat::lessons(int value) const {
  return l10n_->pickPlural(value, {.one = u"حصة واحدة", .two = u"حصتان", .few = u"{count} حصص", .other = u"{count} حصة"},
                           {.one = u"1 lesson", .other = u"{count} lessons"});
}

PerformanceFormat PerformanceFormat::of(const QWidget* widget) {
  return PerformanceFormat(AppLocalizations::of(widget));
}

// Both arguments must be zero-terminated, since fromUtf16 is given no length and reads up to the
// terminator. The u"" literals passed here are.
QString PerformanceFormat::pick(const char16_t* arabic, const char16_t* english) const {
  return QString::fromUtf16(english_ ? english : arabic);
}

QString PerformanceFormat::score(std::optional<double> value) const {
  // A missing score shows as a dash, which keeps it apart from a real score of 0.
  if (!value) return QStringLiteral("—");
  return ReportFormatUtils::percent(*value, languageCode_);
}

QString PerformanceFormat::count(int value) const { return ReportFormatUtils::amount(value, languageCode_); }

QString PerformanceFormat::decimal(double value) const { return ReportFormatUtils::decimal(value, languageCode_); }

// The sign is chosen after rounding, so it always agrees with the digits: 0.4 and -0.4 both give
// "0%" without a sign, 2.6 gives "+3%" and -0.5 gives "-1%", as llround rounds halves away from
// zero. NaN and infinities count as 0.
QString PerformanceFormat::signedChange(double points) const {
  const long long rounded = std::isfinite(points) ? std::llround(points) : 0;
  const QString sign = rounded >= 1 ? QStringLiteral("+") : rounded < 0 ? QStringLiteral("-") : QString();
  // The sign is already a separate string, so the number must be absolute or a decline would get
  // two minus signs. Localizing comes last to cover the whole text.
  return ArabicNumerals::localize(sign + QString::number(std::llabs(rounded)) + u'%', languageCode_);
}

QString PerformanceFormat::groupOrPrivate(const StudentPeriodPerformance& student) const {
  // A group name of only spaces counts as no group. The trimmed copy serves the test alone; the
  // name is returned as stored.
  if (student.groupName && !student.groupName->trimmed().isEmpty()) return *student.groupName;
  return pick(u"حصص خاصة", u"Private lessons");
}

QString PerformanceFormat::periodLabel(const PerformanceReportPeriod& period) const {
  const QDateTime start = period.start();
  const QDateTime end = period.end();
  switch (period.kind()) {
    case PerformanceReportPeriodKind::day:
      return AppDateFormatter::weekdayMediumDate(languageCode_, start);
    case PerformanceReportPeriodKind::month:
      return AppDateFormatter::monthYear(languageCode_, start);
    case PerformanceReportPeriodKind::week:
    case PerformanceReportPeriodKind::custom:
      break;
  }
  // Within one year the start uses the short month and day form, and the end date alone uses the
  // medium form. A week from 29 December to 4 January spans two years, so both ends use the medium
  // form.
  const QString first = start.date().year() == end.date().year() ? AppDateFormatter::shortMonthDay(languageCode_, start)
                                                                  : AppDateFormatter::mediumDate(languageCode_, start);
  return first + QStringLiteral(" – ") + AppDateFormatter::mediumDate(languageCode_, end);
}

QString PerformanceFormat::comparedWith(const PerformanceReportPeriod& period) const {
  // The label describes the period before the given one, while the wording around it follows the
  // kind of the given period.
  const QString label = periodLabel(period.previous());
  switch (period.kind()) {
    case PerformanceReportPeriodKind::day:
      return pick(u"مقارنةً باليوم السابق (", u"Compared with the previous day (") + label + u')';
    case PerformanceReportPeriodKind::week:
      return pick(u"مقارنةً بالأسبوع السابق (", u"Compared with the previous week (") + label + u')';
    case PerformanceReportPeriodKind::month:
      return pick(u"مقارنةً بالشهر السابق (", u"Compared with the previous month (") + label + u')';
    case PerformanceReportPeriodKind::custom:
      break;
  }
  // The custom wording opens no bracket, so unlike the cases above it adds none after the label.
  return pick(u"مقارنةً بـ ", u"Compared with ") + label;
}

QString PerformanceFormat::reportTitle(const PerformanceReportPeriod& period) const {
  switch (period.kind()) {
    case PerformanceReportPeriodKind::day: return pick(u"التقرير اليومي", u"Daily report");
    case PerformanceReportPeriodKind::week: return pick(u"التقرير الأسبوعي", u"Weekly report");
    case PerformanceReportPeriodKind::month: return pick(u"التقرير الشهري", u"Monthly report");
    case PerformanceReportPeriodKind::custom: break;
  }
  return pick(u"تقرير فترة مخصصة", u"Custom range report");
}

QString PerformanceFormat::previousPeriodName(const PerformanceReportPeriod& period) const {
  switch (period.kind()) {
    case PerformanceReportPeriodKind::day: return pick(u"اليوم السابق", u"Previous day");
    case PerformanceReportPeriodKind::week: return pick(u"الأسبوع السابق", u"Previous week");
    case PerformanceReportPeriodKind::month: return pick(u"الشهر السابق", u"Previous month");
    case PerformanceReportPeriodKind::custom: break;
  }
  return pick(u"الفترة السابقة", u"Previous period");
}

QString PerformanceFormat::dimension(PerformanceDimension dimension) const {
  switch (dimension) {
    case PerformanceDimension::exam: return pick(u"الاختبارات", u"Exams");
    case PerformanceDimension::teacherRating: return pick(u"تقييم المعلم", u"Teacher rating");
    case PerformanceDimension::attendance: return pick(u"الحضور", u"Attendance");
    case PerformanceDimension::homework: return pick(u"الواجبات", u"Homework");
    // Recitation leaves the switch and is answered by the last return, which gives the function a
    // result on every path.
    case PerformanceDimension::recitation: break;
  }
  return pick(u"التسميع", u"Recitation");
}

QString PerformanceFormat::reason(const AttentionReason& reason) const {
  // A missing value or count becomes 0 before formatting, so the text then shows a zero and not
  // the dash that score() gives for a missing value.
  const double v = reason.value.value_or(0);
  const int n = reason.count.value_or(0);
  switch (reason.kind) {
    case AttentionReasonKind::performanceDeclined:
      // The wording already says the performance declined, so the amount is shown without its
      // sign: -12 and 12 read the same.
      return pick(u"تراجع الأداء بمقدار ", u"Performance declined by ") + score(std::abs(v));
    case AttentionReasonKind::lowPerformance:
      return pick(u"أداء منخفض (", u"Low performance (") + score(v) + u')';
    case AttentionReasonKind::lowAttendance:
      // Only English needs the test for a single absence; the Arabic text uses one noun form for
      // every count.
      return english_ ? u"Attendance "_s + score(v) + u" · "_s + count(n) + (n == 1 ? u" absence"_s : u" absences"_s)
                      : u"الحضور "_s + score(v) + u"، "_s + count(n) + u" غياب"_s;
    case AttentionReasonKind::missingEvaluations:
      break;
  }
  return english_ ? u"No evaluation recorded in "_s + count(n) + u" attended lessons"_s
                  : u"لا يوجد تقييم مسجل في "_s + count(n) + u" حصص حضرها"_s;
}

}  // namespace quorvi
