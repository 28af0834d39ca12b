#pragma once

#include "features/groups/domain/exams/exam_statistics.h"

#include <vector>

namespace quorvi {

/// Turns one exam's results into the figures of its statistics tab. Pure:
/// reads nothing and keeps no state.
class ExamStatisticsCalculator final {
public:
  ExamStatisticsCalculator() = delete;

  /// `scores` in roster order. Never fails: an empty list gives zero counts,
  /// no figures, empty lists and four empty bands.
  [[nodiscard]] static ExamStatistics compute(int maxScore, const std::vector<ExamStudentScore>& scores);

private:
  [[nodiscard]] static std::vector<RankedExamStudent> rankTop(const std::vector<ExamStudentScore>& graded,
                                                              int maxScore);
  [[nodiscard]] static std::vector<ExamScoreDistributionBucket> distribution(
      const std::vector<ExamStudentScore>& graded, int maxScore);
};

}  // namespace quorvi
