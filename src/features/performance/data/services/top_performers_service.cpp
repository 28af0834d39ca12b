/*
 * Ranks the given students by the overall score of their counted lessons in a range and keeps at
 * most five, with one read of the source for the whole list.
 */
#include "features/performance/data/services/top_performers_service.h"

#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/domain/student_performance_calculator.h"
#include "features/performance/domain/student_performance_ranking.h"

#include <algorithm>

namespace quorvi {

std::vector<TopPerformerEntry> TopPerformersService::compute(const QDateTime& from, const QStringList& studentIds,
                                                             const QDateTime& to) const {
  if (studentIds.isEmpty()) return {};
  const auto projections = source_.projectionsForStudents(from, studentIds, to);
  std::vector<TopPerformerEntry> entries;
  // Walking the ids rather than the map, which is sorted by key, hands the stable sort the
  // caller's order.
  for (const auto& id : studentIds) {
    const auto found = projections.find(id);
    auto result = found == projections.end() ? StudentPerformanceCalculator::overallScore({})
                                             : StudentPerformanceCalculator::overallScore(found->second);
    // Filtering before the cut keeps an unrankable student from using up one of the five places.
    if (StudentPerformanceRanking::isRankable(result)) entries.push_back({id, std::move(result)});
  }
  // Stable, so ties keep the order of the given ids and results repeat.
  std::ranges::stable_sort(entries, [](const TopPerformerEntry& a, const TopPerformerEntry& b) {
    return StudentPerformanceRanking::before(a.result, b.result);
  });
  // Without the check, resize would pad a list of three with two default entries.
  if (entries.size() > 5) entries.resize(5);
  return entries;
}

}  // namespace quorvi
