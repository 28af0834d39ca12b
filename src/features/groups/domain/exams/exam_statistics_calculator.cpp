/*
 * Computes an exam's figures by first splitting the roster into absent, graded and ungraded
 * students. Only the graded list feeds the average, the extremes, the pass figures, the rankings
 * and the bands, so its entries must all hold a score. A maximum below 1 has no meaningful
 * percentage: the pass figures and bands then stay empty, while the average and the rankings are
 * still worked out.
 */
#include "features/groups/domain/exams/exam_statistics_calculator.h"

#include <algorithm>

namespace quorvi {

namespace {

double examPercentOf(double score, int maxScore) { return maxScore < 1 ? 0.0 : score / maxScore * 100.0; }

}  // namespace

ExamStatistics ExamStatisticsCalculator::compute(int maxScore, const std::vector<ExamStudentScore>& scores) {
  ExamStatistics stats;
  std::vector<ExamStudentScore> graded;
  for (const ExamStudentScore& entry : scores) {
    // Absence is tested first, so a score on an absent student is ignored. The later dereferences
    // of score rely on this filter.
    if (entry.isAbsent)
      stats.absentStudents.push_back(entry);
    else if (entry.score)
      graded.push_back(entry);
  }
  stats.totalStudents = static_cast<int>(scores.size());
  stats.absentCount = static_cast<int>(stats.absentStudents.size());
  stats.gradedCount = static_cast<int>(graded.size());
  stats.presentCount = stats.totalStudents - stats.absentCount;
  // For example, 10 students with 2 absent and 7 graded leave 1 present without a score.
  stats.ungradedCount = stats.totalStudents - stats.absentCount - stats.gradedCount;

  if (!graded.empty()) {
    double sum = 0;
    double highest = *graded.front().score;
    double lowest = highest;
    for (const ExamStudentScore& entry : graded) {
      const double score = *entry.score;
      sum += score;
      highest = std::max(highest, score);
      lowest = std::min(lowest, score);
      if (maxScore >= 1) {
        // Half of the maximum is a pass: with a maximum of 25, 12.5 passes and 12 fails.
        if (score >= maxScore * 0.5)
          ++stats.passCount;
        else
          ++stats.failCount;
      }
    }
    stats.average = sum / static_cast<double>(graded.size());
    stats.highest = highest;
    stats.lowest = lowest;
    if (maxScore >= 1) stats.passRate = static_cast<double>(stats.passCount) / stats.gradedCount * 100.0;
  }

  std::vector<ExamStudentScore> ascending = graded;
  // The stable sort keeps equal scores in roster order, which decides who stays when a tie crosses
  // the cut at three.
  std::stable_sort(ascending.begin(), ascending.end(),
                   [](const ExamStudentScore& a, const ExamStudentScore& b) { return *a.score < *b.score; });
  if (ascending.size() > 3) ascending.resize(3);
  stats.lowestStudents = std::move(ascending);
  stats.topStudents = rankTop(graded, maxScore);
  stats.distribution = distribution(graded, maxScore);
  return stats;
}

std::vector<RankedExamStudent> ExamStatisticsCalculator::rankTop(const std::vector<ExamStudentScore>& graded,
                                                                 int maxScore) {
  std::vector<ExamStudentScore> sorted = graded;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ExamStudentScore& a, const ExamStudentScore& b) { return *a.score > *b.score; });
  std::vector<RankedExamStudent> top;
  int rank = 1;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // Competition ranking: an equal score keeps the rank before it.
    if (i > 0 && *sorted[i].score != *sorted[i - 1].score) rank = static_cast<int>(i) + 1;
    // The limit is on the rank, not on the number of students: scores 20, 18, 18, 18, 15 rank 1,
    // 2, 2, 2, 5, so four are listed.
    if (rank > 3) break;
    top.push_back({rank, sorted[i], examPercentOf(*sorted[i].score, maxScore)});
  }
  return top;
}

std::vector<ExamScoreDistributionBucket> ExamStatisticsCalculator::distribution(
    const std::vector<ExamStudentScore>& graded, int maxScore) {
  int counts[4] = {0, 0, 0, 0};
  if (maxScore > 0) {
    for (const ExamStudentScore& entry : graded) {
      const double percent = *entry.score / maxScore * 100.0;
      // Tested from the top down, so a limit belongs to the band above it: 18 of 24 is 75 percent
      // and counts in the second band.
      if (percent >= 90)
        ++counts[0];
      else if (percent >= 75)
        ++counts[1];
      else if (percent >= 50)
        ++counts[2];
      else
        ++counts[3];
    }
  }
  // The bands must follow the order of the counts filled above.
  return {{90, std::nullopt, counts[0]}, {75, 90, counts[1]}, {50, 75, counts[2]}, {0, 50, counts[3]}};
}

}  // namespace quorvi
