// The period summary: which sentences a dashboard gives, in both languages.
#include "features/reports/presentation/widgets/performance_report/performance_summary_text.h"

#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace perf_summary_test {

using namespace Qt::StringLiterals;

// The lookup result is dereferenced twice without a check, so the code passed must be one the
// lookup supports. The fixture keeps formatters built from the returned reference, so the
// localizations have to outlive this call.
const AppLocalizations& language(const char* code) { return **lookupAppLocalizations(QLocale(QString::fromUtf8(code))); }

StudentPeriodPerformance student(const QString& name) {
  StudentPeriodPerformance s;
  s.studentId = name;
  s.studentName = name;
  return s;
}

// The current score comes first. Swapping the arguments would turn a rise into a fall without a
// compile error.
PerformanceTrend trend(double current, double previous) {
  PerformanceTrend t;
  t.currentScore = current;
  t.previousScore = previous;
  return t;
}

// March 2026, with students, 12 lessons and no rated lesson.
PerformanceDashboard base() {
  // The 10th merely picks the month: the period runs over the whole of March, and previous() then
  // gives the month to compare with.
  PerformanceDashboard d{.period = PerformanceReportPeriod::month(QDate(2026, 3, 10).startOfDay())};
  d.students = {student(u"Sara"_s), student(u"Omar"_s)};
  d.overview.studentCount = 2;
  d.overview.lessonCount = 12;
  // A rate of 86.5 sits on the half, so the expected 87% also pins rounding up at .5.
  d.overview.attendanceRate = 86.5;
  d.overview.attentionCount = 1;
  d.activity.teacherRatingCount = 0;
  return d;
}

class PerformanceSummaryTextTest : public ::testing::Test {
protected:
  PerformanceFormat en{language("en")};
  PerformanceFormat ar{language("ar")};
};

// The sentence is chosen after rounding current minus previous: 80.6 - 80.0 = 0.6 gives 1 and
// "increased", while 75.4 - 75.0 = 0.4 gives 0 and "stayed stable".
TEST_F(PerformanceSummaryTextTest, TheAverageSentenceFollowsTheRoundedChange) {
  // Labels come from the same formatter that build() receives, so the cases check the sentence
  // around the period and not the wording of the period itself.
  const QString l = en.periodLabel(base().period);
  const QString p = en.periodLabel(base().period.previous());
  const QString la = ar.periodLabel(base().period);
  const QString pa = ar.periodLabel(base().period.previous());
  struct Case {
    const char* name;
    std::optional<double> average;
    std::optional<PerformanceTrend> trend;
    QString english;
    QString arabic;
  };
  // In the fall, 70 - 82.5 = -12.5 is shown as 13: the half rounds away from zero, and the verb
  // carries the sign.
  const Case cases[] = {
      {"1a no trend", 78.4, std::nullopt, u"During "_s + l + u", average student performance was 78%."_s,
       u"خلال "_s + la + u" بلغ متوسط أداء الطلاب ٧٨%."_s},
      {"1b rise of 0.6 rounds to 1", 80.6, trend(80.6, 80.0),
       u"During "_s + l + u", average student performance increased by 1% compared with "_s + p + u"."_s,
       u"خلال "_s + la + u" ارتفع متوسط أداء الطلاب بمقدار ١% مقارنةً بـ "_s + pa + u"."_s},
      {"1c fall", 70, trend(70, 82.5),
       u"During "_s + l + u", average student performance decreased by 13% compared with "_s + p + u"."_s,
       u"خلال "_s + la + u" انخفض متوسط أداء الطلاب بمقدار ١٣% مقارنةً بـ "_s + pa + u"."_s},
      {"1d change of 0.4 is stable", 75.4, trend(75.4, 75.0),
       u"During "_s + l + u", average student performance stayed stable compared with "_s + p + u"."_s,
       u"خلال "_s + la + u" ظل متوسط أداء الطلاب مستقرًا مقارنةً بـ "_s + pa + u"."_s},
  };
  for (const Case& c : cases) {
    PerformanceDashboard d = base();
    d.overview.averageScore = c.average;
    d.overview.trend = c.trend;
    // The average sentence is expected first. front() needs a non-empty list, which the lessons
    // and attendance in base() would give even without an average.
    EXPECT_EQ(PerformanceSummaryText::build(d, en).front(), c.english) << c.name;
    EXPECT_EQ(PerformanceSummaryText::build(d, ar).front(), c.arabic) << c.name;
  }
  // Guards the expected strings above: an empty label would appear on both sides of the comparison
  // and still match.
  EXPECT_TRUE(l.contains(u"March"_s)) << l.toStdString();
}

TEST_F(PerformanceSummaryTextTest, AttendanceOrLessonsHeldAndTheCounts) {
  // Without rated lessons or a trend: attendance, evaluations, follow-up.
  PerformanceDashboard d = base();
  // Recorded homework counts as an evaluation: 0 ratings + 4 homework + 1,234 recitations = 1,238.
  // Adding the 3 done would give 1,241.
  d.activity.homeworkRecordedCount = 4;
  d.activity.homeworkDoneCount = 3;  // not an evaluation
  d.activity.recitationCount = 1234;
  // Comparing the whole list also proves that no average, highlight or trend sentence slips in
  // when its value is unset.
  EXPECT_EQ(PerformanceSummaryText::build(d, en),
            (QStringList{u"Attendance was 87% across 12 lessons."_s, u"Evaluations recorded: 1,238."_s,
                         u"Students who may need follow-up: 1."_s}));
  EXPECT_EQ(PerformanceSummaryText::build(d, ar),
            (QStringList{u"بلغت نسبة الحضور ٨٧% عبر ١٢ حصة."_s, u"عدد التقييمات المسجلة: ١,٢٣٨."_s,
                         u"عدد الطلاب الذين قد يحتاجون متابعة: ١."_s}));

  // 4b: no attendance rate.
  d.overview.attendanceRate.reset();
  // The lesson count takes the place of the attendance sentence at the front; the two are
  // alternatives.
  EXPECT_EQ(PerformanceSummaryText::build(d, en).front(), u"Lessons past their time: 12."_s);
  EXPECT_EQ(PerformanceSummaryText::build(d, ar).front(), u"عدد الحصص التي مضى موعدها: ١٢."_s);

  // A rate over no lessons held gives neither sentence.
  d.overview.attendanceRate = 90;
  d.overview.lessonCount = 0;
  EXPECT_EQ(PerformanceSummaryText::build(d, en).front(), u"Evaluations recorded: 1,238."_s);
}

TEST_F(PerformanceSummaryTextTest, TheFullOrderWithHighlightsAndTrend) {
  PerformanceDashboard d = base();
  d.overview.averageScore = 80;
  // 80 - 80.2 rounds to 0, so a trend exists without a visible change. That is the case in which
  // zero counts must still be reported.
  d.overview.trend = trend(80, 80.2);
  d.overview.improvedCount = 0;
  d.overview.declinedCount = 0;
  GroupPeriodPerformance g;
  g.groupName = u"Group A"_s;
  d.bestGroup = g;
  d.studentOfThePeriod = student(u"ليلى"_s);
  d.activity.teacherRatingCount = 5;
  d.activity.gradedExamCount = 2;
  d.activity.attendedNotEvaluatedStudents = {student(u"Omar"_s)};
  const QStringList english = PerformanceSummaryText::build(d, en);
  // The nine in order: average, best group, top student, attendance, evaluations, attended without
  // evaluation, improved, declined, follow-up. The assertion stops the test before the indexing
  // below could run past the end.
  ASSERT_EQ(english.size(), 9);
  EXPECT_EQ(english[1], u"Group A had the highest average performance."_s);
  EXPECT_EQ(english[2], u"ليلى was the top-performing student."_s);
  // 5 teacher ratings + 2 graded exams = 7; base() leaves no other evaluations.
  EXPECT_EQ(english[4], u"Evaluations recorded: 7."_s);
  EXPECT_EQ(english[5], u"Students who attended without an evaluation: 1."_s);
  // A trend that rounds to 0 still gives both counts, even at 0.
  EXPECT_EQ(english[6], u"Students who improved: 0."_s);
  EXPECT_EQ(english[7], u"Students whose performance declined: 0."_s);
  const QStringList arabic = PerformanceSummaryText::build(d, ar);
  EXPECT_EQ(arabic[1], u"حققت مجموعة Group A أعلى متوسط أداء."_s);
  EXPECT_EQ(arabic[2], u"كان ليلى الطالب الأعلى أداءً."_s);
  EXPECT_EQ(arabic[5], u"عدد الطلاب الذين حضروا دون تقييم: ١."_s);
  EXPECT_EQ(arabic[6], u"عدد الطلاب الذين تحسّن أداؤهم: ٠."_s);
  EXPECT_EQ(arabic[7], u"عدد الطلاب الذين تراجع أداؤهم: ٠."_s);

  // Without a trend, counts above 0 still give their sentences.
  d.overview.trend.reset();
  // improvedCount stays 0 from above, so one build shows both outcomes: the zero count is dropped
  // and the 3 is kept.
  d.overview.declinedCount = 3;
  const QStringList noTrend = PerformanceSummaryText::build(d, en);
  EXPECT_FALSE(noTrend.contains(u"Students who improved: 0."_s));
  EXPECT_TRUE(noTrend.contains(u"Students whose performance declined: 3."_s));

  // Without students: no evaluations or follow-up sentence.
  d.students.clear();
  // attentionCount is still 1 here, so the missing follow-up sentence is due to the empty student
  // list.
  const QStringList empty = PerformanceSummaryText::build(d, en);
  // The sentences are joined because QStringList::contains matches whole entries, and a fragment
  // would then be reported as absent even when present.
  EXPECT_FALSE(empty.join(u' ').contains(u"Evaluations recorded"_s));
  EXPECT_FALSE(empty.join(u' ').contains(u"follow-up"_s));
}

}  // namespace perf_summary_test
}  // namespace quorvi
