#pragma once

#include "features/performance/domain/performance_results.h"

namespace quorvi {

/// The order of the student ranking: best first.
class StudentPerformanceRanking final {
public:
  StudentPerformanceRanking() = delete;

  /// Negative when `a` ranks before `b`, positive when after, 0 when equal:
  /// higher overall score (absent as 0), then completeness, then rated lessons.
  [[nodiscard]] static int compare(const StudentPerformanceResult& a, const StudentPerformanceResult& b);
  /// Enough rated lessons and an overall score.
  [[nodiscard]] static bool isRankable(const StudentPerformanceResult& result);
  /// For sorts: `a` strictly before `b`.
  [[nodiscard]] static bool before(const StudentPerformanceResult& a, const StudentPerformanceResult& b) {
    return compare(a, b) < 0;
  }
};

}  // namespace quorvi
