// The performance report's texts: scores, changes, periods, titles and reasons.
#include "features/reports/presentation/widgets/performance_report/performance_format.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// The lookup result is unwrapped twice without a check, so the code passed in must be a language
// the app has texts for. The caller gets a reference and owns nothing.
const AppLocalizations& language(const char* code) { return **lookupAppLocalizations(QLocale(QString::fromUtf8(code))); }

// Local start of the day, so the periods built from it depend on the calendar date and not on a
// time of day.
QDateTime day(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }

class PerformanceFormatTest : public ::testing::Test {
protected:
  // One formatter per language, so a test can put the same value through both and compare the
  // texts side by side.
  PerformanceFormat en{language("en")};
  PerformanceFormat ar{language("ar")};
};

// Rounding comes before the sign is chosen, in scores and in changes alike. That is why small
// negative values must read as a bare 0%.
TEST_F(PerformanceFormatTest, ScoresAndChangesRoundHalvesAwayFromZero) {
  struct Case {
    std::optional<double> score;
    const char16_t* english;
    const char16_t* arabic;
  };
  // 74.5 and 86.5 tell the rounding rules apart: rounding halves to the even number would give 74
  // and 86 instead of 75 and 87. No score gives a dash, which keeps it distinct from a real 0%.
  // Arabic changes the digits but keeps the percent sign.
  const Case scores[] = {{std::nullopt, u"—", u"—"}, {99.5, u"100%", u"١٠٠%"}, {78, u"78%", u"٧٨%"},
                         {74.5, u"75%", u"٧٥%"},    {86.5, u"87%", u"٨٧%"},  {-0.4, u"0%", u"٠%"}};
  for (const Case& c : scores) {
    EXPECT_EQ(en.score(c.score), QString::fromUtf16(c.english));
    EXPECT_EQ(ar.score(c.score), QString::fromUtf16(c.arabic));
  }
  // 0.5 becomes +1% and -0.5 becomes -1%, while 0.4 and -0.4 both round to zero and lose their
  // sign.
  const std::pair<double, const char16_t*> changes[] = {
      {0.4, u"0%"}, {0.5, u"+1%"}, {-0.5, u"-1%"}, {-12.2, u"-12%"}, {-0.4, u"0%"}, {5, u"+5%"}};
  for (const auto& [points, text] : changes) EXPECT_EQ(en.signedChange(points), QString::fromUtf16(text)) << points;
  EXPECT_EQ(ar.signedChange(12.6), u"+١٣%"_s);
  EXPECT_EQ(en.count(12345), u"12,345"_s);
  // Only the digits are Arabic: the thousands separator stays a comma, and the decimal separator
  // below stays a point.
  EXPECT_EQ(ar.count(12345), u"١٢,٣٤٥"_s);
  // 4.25 has an exact binary form, so it is a true half at one decimal and must go up to 4.3.
  EXPECT_EQ(ar.decimal(4.25), u"٤.٣"_s);
}

TEST_F(PerformanceFormatTest, GroupOrPrivateKeepsTheStoredName) {
  StudentPeriodPerformance s;
  // A name of blanks counts as no name, the same as an absent one below.
  s.groupName = u"   "_s;
  EXPECT_EQ(en.groupOrPrivate(s), u"Private lessons"_s);
  EXPECT_EQ(ar.groupOrPrivate(s), u"حصص خاصة"_s);
  s.groupName.reset();
  EXPECT_EQ(en.groupOrPrivate(s), u"Private lessons"_s);
  // Trimming only decides whether there is a name. A real name is returned with its outer spaces
  // intact.
  s.groupName = u" Group A "_s;
  EXPECT_EQ(en.groupOrPrivate(s), u" Group A "_s);
}

TEST_F(PerformanceFormatTest, PeriodLabelsCarryTheYearOnlyWhereNeeded) {
  // Saturday 27 December 2025 to Friday 2 January 2026 crosses the year.
  const auto acrossYears = PerformanceReportPeriod::week(day(2025, 12, 30));
  EXPECT_EQ(en.periodLabel(acrossYears), u"Dec 27, 2025 – Jan 2, 2026"_s);
  // 10 March 2026 is a Tuesday, so its Saturday-to-Friday week runs from the 7th to the 13th. Both
  // ends share a year, which is written once, after the second date.
  const auto inOneYear = PerformanceReportPeriod::week(day(2026, 3, 10));
  EXPECT_EQ(en.periodLabel(inOneYear), u"Mar 7 – Mar 13, 2026"_s);
  EXPECT_EQ(en.periodLabel(PerformanceReportPeriod::day(day(2026, 12, 8))), u"Tue, Dec 8, 2026"_s);
  EXPECT_EQ(en.periodLabel(PerformanceReportPeriod::month(day(2026, 2, 14))), u"February 2026"_s);
  EXPECT_EQ(ar.periodLabel(PerformanceReportPeriod::month(day(2026, 2, 14))), u"فبراير ٢٠٢٦"_s);
  const auto custom = PerformanceReportPeriod::custom(day(2026, 3, 2), day(2026, 3, 11));
  EXPECT_EQ(en.periodLabel(custom), u"Mar 2 – Mar 11, 2026"_s);
}

TEST_F(PerformanceFormatTest, TitlesComparisonsAndNamesByKind) {
  // One period of each kind, in the same order as the rows of the two text tables, because the
  // loop pairs them by index. The custom period counts both ends: 2 to 11 March is ten days.
  const PerformanceReportPeriod periods[] = {
      PerformanceReportPeriod::day(day(2026, 3, 10)), PerformanceReportPeriod::week(day(2026, 3, 10)),
      PerformanceReportPeriod::month(day(2026, 3, 10)),
      PerformanceReportPeriod::custom(day(2026, 3, 2), day(2026, 3, 11))};
  const char16_t* titles[][2] = {{u"Daily report", u"التقرير اليومي"},
                                 {u"Weekly report", u"التقرير الأسبوعي"},
                                 {u"Monthly report", u"التقرير الشهري"},
                                 {u"Custom range report", u"تقرير فترة مخصصة"}};
  const char16_t* previous[][2] = {{u"Previous day", u"اليوم السابق"},
                                   {u"Previous week", u"الأسبوع السابق"},
                                   {u"Previous month", u"الشهر السابق"},
                                   {u"Previous period", u"الفترة السابقة"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(en.reportTitle(periods[i]), QString::fromUtf16(titles[i][0]));
    EXPECT_EQ(ar.reportTitle(periods[i]), QString::fromUtf16(titles[i][1]));
    EXPECT_EQ(en.previousPeriodName(periods[i]), QString::fromUtf16(previous[i][0]));
    EXPECT_EQ(ar.previousPeriodName(periods[i]), QString::fromUtf16(previous[i][1]));
  }
  // The earlier period is derived from the given one and then labelled by its own kind: 10 March
  // leads to Monday 9 March, and March leads to February.
  EXPECT_EQ(en.comparedWith(periods[0]), u"Compared with the previous day (Mon, Mar 9, 2026)"_s);
  EXPECT_EQ(en.comparedWith(periods[2]), u"Compared with the previous month (February 2026)"_s);
  EXPECT_EQ(ar.comparedWith(periods[2]), u"مقارنةً بالشهر السابق (فبراير ٢٠٢٦)"_s);
  // Ten days ending the day before 2 March.
  EXPECT_EQ(en.comparedWith(periods[3]), u"Compared with Feb 20 – Mar 1, 2026"_s);
  // The custom text names no kind of period, only the dates, and this checks just its Arabic
  // opening.
  EXPECT_TRUE(ar.comparedWith(periods[3]).startsWith(u"مقارنةً بـ "_s));
  EXPECT_EQ(en.dimension(PerformanceDimension::teacherRating), u"Teacher rating"_s);
  EXPECT_EQ(ar.dimension(PerformanceDimension::recitation), u"التسميع"_s);
}

// Each reason takes its numbers from the value, the count or both, depending on its kind.
TEST_F(PerformanceFormatTest, ReasonsReadAsSentences) {
  struct Case {
    AttentionReason reason;
    const char16_t* english;
    const char16_t* arabic;
  };
  // The decline is stored as -12.4 but reads 12%, since the word already carries the direction.
  // 41.5 is a half and goes up to 42%, as scores do.
  const Case cases[] = {
      {{AttentionReasonKind::performanceDeclined, -12.4, std::nullopt}, u"Performance declined by 12%",
       u"تراجع الأداء بمقدار ١٢%"},
      {{AttentionReasonKind::lowPerformance, 41.5, std::nullopt}, u"Low performance (42%)", u"أداء منخفض (٤٢%)"},
      {{AttentionReasonKind::lowAttendance, 60, 3}, u"Attendance 60% · 3 absences", u"الحضور ٦٠%، ٣ غياب"},
      {{AttentionReasonKind::missingEvaluations, std::nullopt, 4}, u"No evaluation recorded in 4 attended lessons",
       u"لا يوجد تقييم مسجل في ٤ حصص حضرها"},
      // Absent values count as 0.
      {{AttentionReasonKind::lowAttendance, std::nullopt, std::nullopt}, u"Attendance 0% · 0 absences",
       u"الحضور ٠%، ٠ غياب"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(en.reason(c.reason), QString::fromUtf16(c.english));
    EXPECT_EQ(ar.reason(c.reason), QString::fromUtf16(c.arabic));
  }
}

}  // namespace
}  // namespace quorvi
