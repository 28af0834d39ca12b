/*
 * Checks the order in which students are ranked and who may be ranked at all. compare() looks at
 * the score, then completeness, then the number of rated lessons, and goes on to the next just
 * when the one before is equal. before() is the same order in the form a sort needs, while
 * isRankable() is a separate test that the sort does not apply.
 */
#include "features/performance/domain/student_performance_ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quorvi {
namespace {

// The flag is set apart from the number of rated lessons, so each can be varied without the other.
StudentPerformanceResult ranked(std::optional<double> score, double completeness, int rated, bool enough = true) {
  StudentPerformanceResult r;
  r.overallScore = score;
  r.dataCompleteness = completeness;
  r.evaluatedSessionsCount = rated;
  r.hasEnoughData = enough;
  return r;
}

TEST(StudentPerformanceRankingTest, CompareOrdersByScoreThenCompletenessThenRatedLessons) {
  struct Case {
    const char* name;
    StudentPerformanceResult a;
    StudentPerformanceResult b;
    int expected;  // sign
  };
  const std::vector<Case> cases = {
      {"higher score first", ranked(81, 0.1, 3), ranked(80, 1.0, 9), -1},
      {"lower score after", ranked(79.99, 1.0, 9), ranked(80, 0.1, 3), 1},
      {"same score, more completeness first", ranked(80, 0.6, 3), ranked(80, 0.5, 9), -1},
      {"same completeness, more rated lessons first", ranked(80, 0.5, 4), ranked(80, 0.5, 3), -1},
      {"all equal", ranked(80, 0.5, 3), ranked(80, 0.5, 3), 0},
      {"absent score sorts as 0", ranked(std::nullopt, 0.5, 3), ranked(0, 0.5, 3), 0},
      {"absent below any positive score", ranked(std::nullopt, 1.0, 9), ranked(0.5, 0.1, 1), 1},
  };
  for (const auto& c : cases) {
    const int got = StudentPerformanceRanking::compare(c.a, c.b);
    // Reduces the result to -1, 0 or 1, because just its sign matters.
    EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.name;
    // Swapping the arguments has to flip the sign; a sort relies on that.
    const int reversed = StudentPerformanceRanking::compare(c.b, c.a);
    EXPECT_EQ((reversed > 0) - (reversed < 0), -c.expected) << c.name << " (reversed)";
  }
}

TEST(StudentPerformanceRankingTest, SortingPutsTheBestFirst) {
  // The student without a score ends up last despite the highest completeness, since the score
  // decides first.
  std::vector<StudentPerformanceResult> results = {ranked(70, 0.5, 3), ranked(80, 0.5, 3), ranked(80, 0.6, 3),
                                                   ranked(std::nullopt, 0.9, 9), ranked(80, 0.6, 5)};
  std::ranges::stable_sort(results, StudentPerformanceRanking::before);
  const std::vector<StudentPerformanceResult> expected = {ranked(80, 0.6, 5), ranked(80, 0.6, 3), ranked(80, 0.5, 3),
                                                          ranked(70, 0.5, 3), ranked(std::nullopt, 0.9, 9)};
  EXPECT_EQ(results, expected);
}

TEST(StudentPerformanceRankingTest, RankableNeedsEnoughDataAndAScore) {
  EXPECT_TRUE(StudentPerformanceRanking::isRankable(ranked(50, 0.5, 3, true)));
  EXPECT_FALSE(StudentPerformanceRanking::isRankable(ranked(99, 0.5, 2, false)));
  // Enough data does not help without a score, just as 99 does not help without enough data.
  EXPECT_FALSE(StudentPerformanceRanking::isRankable(ranked(std::nullopt, 0, 3, true)));
}

}  // namespace
}  // namespace quorvi
