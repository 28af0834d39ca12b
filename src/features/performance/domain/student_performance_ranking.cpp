/*
 * Orders results best first by three keys, each compared only when the ones before it tie, and
 * tells which results may be ranked at all.
 */
#include "features/performance/domain/student_performance_ranking.h"

namespace quorvi {

namespace {
int rankingDescending(double a, double b) {
  if (a > b) return -1;
  if (a < b) return 1;
  return 0;
}
}  // namespace

int StudentPerformanceRanking::compare(const StudentPerformanceResult& a, const StudentPerformanceResult& b) {
  // An absent score ties with a real 0 here; completeness then puts the student who has data
  // first.
  if (const int byScore = rankingDescending(a.overallScore.value_or(0), b.overallScore.value_or(0)); byScore != 0)
    return byScore;
  if (const int byCompleteness = rankingDescending(a.dataCompleteness, b.dataCompleteness); byCompleteness != 0)
    return byCompleteness;
  return rankingDescending(a.evaluatedSessionsCount, b.evaluatedSessionsCount);
}

bool StudentPerformanceRanking::isRankable(const StudentPerformanceResult& result) {
  return result.hasEnoughData && result.overallScore.has_value();
}

}  // namespace quorvi
