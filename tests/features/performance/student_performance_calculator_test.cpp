/*
 * Checks the scores of one lesson and of a whole period, and the helpers they rest on: weighted
 * averaging, trend and category. Lessons and exam results are built in memory, so each expected
 * number can be worked out by hand. A component without data is left out and its weight is spread
 * over the others, while dataCompleteness tells how much weight was present. The daily weights are
 * 0.40 for the rating, 0.25 for attendance, 0.20 for homework and 0.15 for recitation.
 */
#include "features/performance/domain/student_performance_calculator.h"

#include "features/performance/presentation/performance_category_label.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Leaves homework, recitation and exams at their defaults, so a test sees just the components it
// sets itself.
StudentSessionFollowUpProjection lesson(SessionFollowUpAttendance attendance,
                                        std::optional<qint64> rating = std::nullopt) {
  StudentSessionFollowUpProjection p;
  p.attendance = attendance;
  p.performanceScore = rating;
  return p;
}

StudentExamResult examResult(std::optional<double> score, qint64 max, bool absent = false) {
  StudentExamResult r;
  r.score.score = score;
  r.score.isAbsent = absent;
  r.exam.maxScore = max;
  return r;
}

// Attendance is the single component: late is worth 70, and 70 × 0.25 / 0.25 gives 70 again.
// Completeness stays at the 0.25 that was present, and 70 is the lowest score that is still good.
TEST(StudentPerformanceCalculatorTest, DailyScoreOfALateLessonWithNothingElse) {
  const auto r = StudentPerformanceCalculator::dailyScore(lesson(SessionFollowUpAttendance::late));
  DailyPerformanceResult expected;
  expected.score = 70;
  expected.attendanceScore = 70;
  expected.hasAttendance = true;
  expected.dataCompleteness = 0.25;
  EXPECT_EQ(r, expected);
  EXPECT_EQ(r.category(), PerformanceCategory::good);
}

TEST(StudentPerformanceCalculatorTest, DailyScoreCases) {
  struct Case {
    const char* name;
    StudentSessionFollowUpProjection projection;
    std::optional<double> score;
    double completeness;
  };
  auto rated = [](qint64 rating) { return lesson(SessionFollowUpAttendance::notRecorded, rating); };
  auto recited = [](qint64 score, qint64 max) {
    auto p = lesson(SessionFollowUpAttendance::notRecorded);
    p.recitationScore = score;
    p.recitationMaxScore = max;
    return p;
  };
  // The two homework fields disagree on purpose. The flag wins over the status, so homework is
  // worth 0, as is the absence, and the weights present are 0.25 + 0.20 = 0.45.
  auto withHomework = lesson(SessionFollowUpAttendance::absent);
  withHomework.homework = HomeworkStatus::done;
  withHomework.sessionHomeworkDone = false;
  // Ratings are first brought into 1 to 5, where 1 is worth 35, 4 is worth 82.5 and 5 is worth
  // 100. Rated 4 and attended gives (33 + 25) / 0.65, about 89.2. An excused lesson has no
  // attendance value at all, which differs from a 0. Recitation is capped at 100, and a maximum of
  // 0 gives no value instead of a division by zero.
  const std::vector<Case> cases = {
      {"excused and nothing else", lesson(SessionFollowUpAttendance::excused), std::nullopt, 0},
      {"rated 4 and attended", lesson(SessionFollowUpAttendance::attended, 4), (82.5 * 0.40 + 100 * 0.25) / 0.65,
       0.65},
      {"rating 0 counts as 1", rated(0), 35, 0.40},
      {"rating 7 counts as 5", rated(7), 100, 0.40},
      {"recitation 8 of 10", recited(8, 10), 80, 0.15},
      {"recitation over the maximum", recited(12, 10), 100, 0.15},
      {"recitation with a maximum of 0", recited(5, 0), std::nullopt, 0},
      {"absent with homework flag false", withHomework, 0, 0.45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = StudentPerformanceCalculator::dailyScore(c.projection);
    // Stops the test on a mismatch, so the score below is not read from an empty optional.
    ASSERT_EQ(r.score.has_value(), c.score.has_value());
    if (c.score) { EXPECT_DOUBLE_EQ(*r.score, *c.score); }
    EXPECT_DOUBLE_EQ(r.dataCompleteness, c.completeness);
  }
  const auto good = StudentPerformanceCalculator::dailyScore(lesson(SessionFollowUpAttendance::attended, 4));
  EXPECT_EQ(good.category(), PerformanceCategory::veryGood);
  EXPECT_EQ(StudentPerformanceCalculator::dailyScore(lesson(SessionFollowUpAttendance::excused)).category(),
            std::nullopt);
}

TEST(StudentPerformanceCalculatorTest, DailyExamsStayOutOfTheScore) {
  auto p = lesson(SessionFollowUpAttendance::attended);
  p.exams.resize(2);
  // 8 of 10 is 80 and 3 of 5 is 60, so the exam score is 70. The absent result is left out and
  // does not count as 0.
  p.examResults = {examResult(8, 10), examResult(3, 5), examResult(std::nullopt, 10, true)};
  auto r = StudentPerformanceCalculator::dailyScore(p);
  EXPECT_DOUBLE_EQ(*r.examScore, 70);
  EXPECT_EQ(r.examMaxScore, std::nullopt);
  EXPECT_TRUE(r.hasExam);
  // Attendance alone makes the 100; counting the exam score of 70 would have lowered it.
  EXPECT_DOUBLE_EQ(*r.score, 100);

  // The absent result is ignored although it carries a score of 4. One graded result remains, 9 of
  // 20 or 45, and its maximum can be reported.
  p.examResults = {examResult(9, 20), examResult(4, 10, true)};
  r = StudentPerformanceCalculator::dailyScore(p);
  EXPECT_DOUBLE_EQ(*r.examScore, 45);
  EXPECT_EQ(r.examMaxScore, 20);

  p.exams.clear();
  p.examResults.clear();
  r = StudentPerformanceCalculator::dailyScore(p);
  EXPECT_FALSE(r.hasExam);
  EXPECT_EQ(r.examScore, std::nullopt);
}

TEST(StudentPerformanceCalculatorTest, OverallScoreOfAPeriod) {
  auto first = lesson(SessionFollowUpAttendance::attended, 5);
  first.homework = HomeworkStatus::done;
  first.examResults = {examResult(8, 10), examResult(5, 0)};
  auto second = lesson(SessionFollowUpAttendance::absent, 3);
  second.examResults = {examResult(std::nullopt, 10, true)};
  // Each component is averaged over the lessons that have it. Ratings 5 and 3 are worth 100 and
  // 65, which gives 82.5; attendance is 100 and 0, which gives 50; homework is present in the
  // first lesson alone and stays 100.
  const auto r = StudentPerformanceCalculator::overallScore({first, second});

  EXPECT_DOUBLE_EQ(*r.attendanceScore, 50);
  EXPECT_DOUBLE_EQ(*r.dailyPerformanceScore, 82.5);
  EXPECT_DOUBLE_EQ(*r.homeworkScore, 100);
  EXPECT_DOUBLE_EQ(*r.examScore, 80);
  EXPECT_EQ(r.recitationScore, std::nullopt);
  EXPECT_EQ(r.evaluatedSessionsCount, 2);
  // The graded result of an exam without a maximum counts but has no value.
  EXPECT_EQ(r.examsCount, 2);
  EXPECT_DOUBLE_EQ(r.dataCompleteness, 0.9);
  // No recitation leaves weights of 0.9, and the sum 28 + 20.625 + 10 + 10 = 68.625 over 0.9 is
  // 76.25. Unlike the daily score, this one includes exams, with the largest weight.
  EXPECT_DOUBLE_EQ(*r.overallScore, (80 * 0.35 + 82.5 * 0.25 + 50 * 0.20 + 100 * 0.10) / 0.9);
  EXPECT_FALSE(r.hasEnoughData);
  EXPECT_EQ(r.trend, std::nullopt);

  const PerformanceTrend trend{60, 50, 20, PerformanceTrendDirection::up};
  // The same lesson given twice counts twice, which makes three rated lessons, enough for
  // hasEnoughData. The trend is handed through as it is and not computed here.
  const auto three = StudentPerformanceCalculator::overallScore({first, second, second}, trend);
  EXPECT_TRUE(three.hasEnoughData);
  EXPECT_EQ(three.trend, trend);

  EXPECT_EQ(StudentPerformanceCalculator::overallScore({}), StudentPerformanceResult{});
}

TEST(StudentPerformanceCalculatorTest, WeightOfMissingComponentsIsSpread) {
  using Combined = WeightedAverageRedistributor::Combined;
  // Combined holds the weight that was present and the average over it. A missing value drops out
  // with its weight, while the 0 in the next case counts and pulls 100 down to 75.
  EXPECT_EQ(WeightedAverageRedistributor::combine({{0.5, 80}, {0.5, std::nullopt}}), (Combined{0.5, 80.0}));
  EXPECT_EQ(WeightedAverageRedistributor::combine({{0.75, 100}, {0.25, 0}}), (Combined{1.0, 75.0}));
  EXPECT_EQ(WeightedAverageRedistributor::combine({{0.5, std::nullopt}}), (Combined{0.0, std::nullopt}));
  EXPECT_EQ(WeightedAverageRedistributor::combine({}), (Combined{0.0, std::nullopt}));
}

TEST(PerformanceTrendCalculatorTest, ComparesTwoScores) {
  using D = PerformanceTrendDirection;
  // The current score comes first, the previous one second. A rise from 0 has no ratio, so it is
  // set to 100 percent, and 0 against 0 is flat.
  EXPECT_EQ(PerformanceTrendCalculator::compareScores(50, 0), (PerformanceTrend{50, 0, 100, D::up}));
  EXPECT_EQ(PerformanceTrendCalculator::compareScores(0, 0), (PerformanceTrend{0, 0, 0, D::flat}));
  const auto fall = PerformanceTrendCalculator::compareScores(45, 50);
  ASSERT_TRUE(fall.has_value());
  EXPECT_DOUBLE_EQ(fall->percentageChange, -10);
  EXPECT_EQ(fall->direction, D::down);
  // A change of 0.02 percent is already a direction; it is not rounded to flat.
  EXPECT_EQ(PerformanceTrendCalculator::compareScores(50.01, 50)->direction, D::up);
  EXPECT_EQ(PerformanceTrendCalculator::compareScores(std::nullopt, 50), std::nullopt);
  EXPECT_EQ(PerformanceTrendCalculator::compareScores(50, std::nullopt), std::nullopt);
  EXPECT_EQ(performanceTrendDirectionName(D::down), u"down"_s);
}

TEST(PerformanceCategoryTest, ThresholdsNamesAndLabels) {
  // The lower bound of each band belongs to it, and scores are not rounded first: 89.99 stays
  // below excellent.
  const std::vector<std::pair<double, PerformanceCategory>> bands = {
      {100, PerformanceCategory::excellent}, {90, PerformanceCategory::excellent},
      {89.99, PerformanceCategory::veryGood}, {80, PerformanceCategory::veryGood},
      {70, PerformanceCategory::good},        {60, PerformanceCategory::average},
      {59.99, PerformanceCategory::needsImprovement}, {0, PerformanceCategory::needsImprovement}};
  for (const auto& [score, category] : bands) EXPECT_EQ(performanceCategoryOf(score), category) << score;

  EXPECT_EQ(performanceCategoryFromName(u"veryGood"_s), PerformanceCategory::veryGood);
  // Names are matched with their case, and an unknown or absent name gives no category instead of
  // a default.
  EXPECT_EQ(performanceCategoryFromName(u"verygood"_s), std::nullopt);
  EXPECT_EQ(performanceCategoryFromName(std::nullopt), std::nullopt);
  EXPECT_EQ(performanceCategoryName(PerformanceCategory::needsImprovement), u"needsImprovement"_s);

  const AppLocalizationsEn en;
  const AppLocalizationsAr ar;
  EXPECT_EQ(PerformanceCategoryLabel::label(PerformanceCategory::veryGood, en), u"Very good"_s);
  EXPECT_EQ(PerformanceCategoryLabel::label(PerformanceCategory::veryGood, ar), u"جيد جدًا"_s);
  EXPECT_EQ(PerformanceCategoryLabel::label(PerformanceCategory::needsImprovement, en), u"Needs improvement"_s);
  EXPECT_EQ(PerformanceCategoryLabel::label(PerformanceCategory::needsImprovement, ar), u"يحتاج تحسين"_s);
}

}  // namespace
}  // namespace quorvi
