// The statistics of one exam as a table of rosters, and the two formatting
// rules of the exam views.
#include "features/groups/domain/exams/exam_score_format.h"
#include "features/groups/domain/exams/exam_statistics_calculator.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Present with a score. The name is the same for the whole roster, so the checks tell students
// apart by id.
ExamStudentScore scored(const char* id, double score) { return {QString::fromLatin1(id), u"N"_s, false, score}; }
ExamStudentScore ungraded(const char* id) { return {QString::fromLatin1(id), u"N"_s, false, std::nullopt}; }
// The optional score lets a case hold a student who is absent and yet has a stored score.
ExamStudentScore absent(const char* id, std::optional<double> score = std::nullopt) {
  return {QString::fromLatin1(id), u"N"_s, true, score};
}

/// "id:rank" of each top scorer.
QStringList ranks(const ExamStatistics& s) {
  QStringList out;
  for (const RankedExamStudent& r : s.topStudents) out << r.student.studentId + u':' + QString::number(r.rank);
  return out;
}
QStringList ids(const std::vector<ExamStudentScore>& entries) {
  QStringList out;
  for (const ExamStudentScore& e : entries) out << e.studentId;
  return out;
}
std::vector<int> bandCounts(const ExamStatistics& s) {
  std::vector<int> out;
  for (const ExamScoreDistributionBucket& b : s.distribution) out.push_back(b.count);
  return out;
}

// One roster with its own check, so a case states just the figures it is about.
struct StatisticsCase {
  const char* name;
  int maxScore;
  std::vector<ExamStudentScore> entries;
  std::function<void(const ExamStatistics&)> check;
};

std::vector<StatisticsCase> statisticsCases() {
  return {
      {"empty roster: zero counts, no figures, four empty bands", 20, {},
       [](const ExamStatistics& s) {
         EXPECT_EQ(s.totalStudents, 0);
         EXPECT_EQ(s.average, std::nullopt);
         EXPECT_EQ(s.passRate, std::nullopt);
         EXPECT_TRUE(s.topStudents.empty());
         // Bands run from the highest down as lower bound, upper bound and count. The top band has
         // no upper bound, which leaves room for scores above the maximum.
         EXPECT_EQ(s.distribution, (std::vector<ExamScoreDistributionBucket>{
                                       {90, std::nullopt, 0}, {75, 90, 0}, {50, 75, 0}, {0, 50, 0}}));
       }},
      {"20, 20, 18, 17: two firsts, a third, 17 not listed", 20,
       {scored("a", 20), scored("b", 20), scored("c", 18), scored("d", 17)},
       [](const ExamStatistics& s) {
         // Equal scores share a rank and the next rank skips the places they used: 20 and 20 are
         // both 1, so 18 is 3. The 17 would be rank 4, beyond the last listed rank.
         EXPECT_EQ(ranks(s), (QStringList{u"a:1"_s, u"b:1"_s, u"c:3"_s}));
         EXPECT_DOUBLE_EQ(s.topStudents[2].percent, 90.0);
         // Lowest first and three at most. One of the two students at 20 fills the last place, and
         // it is the earlier one, a.
         EXPECT_EQ(ids(s.lowestStudents), (QStringList{u"d"_s, u"c"_s, u"a"_s}));
         // (20 + 20 + 18 + 17) / 4 = 75 / 4 = 18.75.
         EXPECT_DOUBLE_EQ(*s.average, 18.75);
       }},
      {"20, 19, 19, 19, 15: ranks 1, 2, 2, 2", 20,
       {scored("a", 20), scored("b", 19), scored("c", 19), scored("d", 19), scored("e", 15)},
       [](const ExamStatistics& s) {
         // The cut is by rank and not by length: three students tie at rank 2, so four are listed,
         // and 15 would be rank 5.
         EXPECT_EQ(ranks(s), (QStringList{u"a:1"_s, u"b:2"_s, u"c:2"_s, u"d:2"_s}));
       }},
      {"one graded student is top and lowest", 20, {scored("a", 12), ungraded("b")},
       [](const ExamStatistics& s) {
         EXPECT_EQ(ranks(s), (QStringList{u"a:1"_s}));
         EXPECT_EQ(ids(s.lowestStudents), (QStringList{u"a"_s}));
         EXPECT_EQ(s.ungradedCount, 1);
         // Present means not absent, so the ungraded student is counted here although no score
         // exists.
         EXPECT_EQ(s.presentCount, 2);
       }},
      {"half the maximum passes; 90 % is band 1, 89.5 % band 2", 20,
       {scored("a", 10), scored("b", 9.5), scored("c", 18), scored("d", 17.9)},
       [](const ExamStatistics& s) {
         // 10 of 20 is exactly 50 % and passes, while 9.5 is 47.5 % and fails. Three of four
         // passing gives the 75 % below.
         EXPECT_EQ(s.passCount, 3);
         EXPECT_EQ(s.failCount, 1);
         EXPECT_DOUBLE_EQ(*s.passRate, 75.0);
         // From the top band down: 18 is 90 %, 17.9 is 89.5 %, 10 is 50 % and 9.5 is 47.5 %, so a
         // lower bound belongs to its own band.
         EXPECT_EQ(bandCounts(s), (std::vector<int>{1, 1, 1, 1}));
       }},
      {"maximum 0: no pass figures, empty bands, zero percents; scores still summed", 0,
       {scored("a", 5), scored("b", 3)},
       [](const ExamStatistics& s) {
         // No percentage exists for a maximum of 0, so nobody passes or fails, and the rate is
         // empty instead of a division by zero. The average needs no maximum: (5 + 3) / 2 = 4.
         EXPECT_EQ(s.passCount + s.failCount, 0);
         EXPECT_EQ(s.passRate, std::nullopt);
         EXPECT_EQ(bandCounts(s), (std::vector<int>{0, 0, 0, 0}));
         EXPECT_DOUBLE_EQ(s.topStudents[0].percent, 0.0);
         EXPECT_DOUBLE_EQ(*s.average, 4.0);
         EXPECT_DOUBLE_EQ(*s.highest, 5.0);
         EXPECT_DOUBLE_EQ(*s.lowest, 3.0);
       }},
      {"above the maximum is band 1 and passes; negative is band 4", 100, {scored("a", 105), scored("b", -5)},
       [](const ExamStatistics& s) {
         // 105 % and -5 % fall outside the scale but still land in the end bands, so the band
         // counts add up to the graded students.
         EXPECT_EQ(bandCounts(s), (std::vector<int>{1, 0, 0, 1}));
         EXPECT_EQ(s.passCount, 1);
       }},
      {"everyone absent", 20, {absent("a"), absent("b")},
       [](const ExamStatistics& s) {
         EXPECT_EQ(s.gradedCount, 0);
         // Without anyone present there is no graded score, so highest and pass rate are empty
         // rather than 0, which would read as a real result.
         EXPECT_EQ(s.presentCount, 0);
         EXPECT_EQ(s.highest, std::nullopt);
         EXPECT_EQ(s.passRate, std::nullopt);
         EXPECT_TRUE(s.topStudents.empty());
         EXPECT_TRUE(s.lowestStudents.empty());
         EXPECT_EQ(ids(s.absentStudents), (QStringList{u"a"_s, u"b"_s}));
       }},
      {"an absent entry with a stored score counts as absent only", 20, {absent("a", 19), scored("b", 8)},
       [](const ExamStatistics& s) {
         EXPECT_EQ(s.absentCount, 1);
         EXPECT_EQ(s.gradedCount, 1);
         // The absent student's 19 would be the highest if it were counted.
         EXPECT_DOUBLE_EQ(*s.highest, 8.0);
       }},
  };
}

class ExamStatisticsCalculatorTest : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(ExamStatisticsCalculatorTest, Computes) {
  // The generated test names are just an index, so the trace carries the readable case name into a
  // failure message.
  SCOPED_TRACE(GetParam().name);
  GetParam().check(ExamStatisticsCalculator::compute(GetParam().maxScore, GetParam().entries));
}

// GoogleTest parameter names may not contain spaces or punctuation, which the case names do, hence
// the index.
INSTANTIATE_TEST_SUITE_P(Rosters, ExamStatisticsCalculatorTest, ::testing::ValuesIn(statisticsCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A plain TEST_F on the parameterised fixture runs once and has no parameter, so GetParam() must
// not be called in it.
TEST_F(ExamStatisticsCalculatorTest, WritesScoresAndColoursPercentages) {
  // One decimal at most, and none for a whole number: 17.25 becomes 17.3, 9.94 becomes 9.9, and a
  // missing score is a dash.
  const std::vector<std::pair<std::optional<double>, QString>> texts = {
      {std::nullopt, u"—"_s}, {18.0, u"18"_s}, {17.25, u"17.3"_s}, {9.94, u"9.9"_s}, {-2.0, u"-2"_s}};
  for (const auto& [score, text] : texts) EXPECT_EQ(examScoreText(score), text);

  const QColor primary(0x12, 0x34, 0x56);
  // The lower bounds are inclusive: 75 still has the upper colour and 74.9 does not, 50 still has
  // the middle one and 49.9 does not. The middle colour is the caller's own, so the test passes
  // one it can recognise.
  const std::vector<std::pair<double, QColor>> colours = {{100, QColor::fromRgba(0xFF1C9A66)},
                                                          {75, QColor::fromRgba(0xFF1C9A66)},
                                                          {74.9, primary},
                                                          {50, primary},
                                                          {49.9, QColor::fromRgba(0xFFD33A3A)}};
  for (const auto& [percent, colour] : colours) EXPECT_EQ(examBandColor(percent, primary), colour) << percent;
}

}  // namespace
}  // namespace quorvi
