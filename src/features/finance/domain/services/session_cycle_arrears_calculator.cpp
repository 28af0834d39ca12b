/*
 * Splits the cycles of each series into the current one, the rest, and those of the rest that
 * still owe money. byStudent builds on group, which calls forSeries once per student and source
 * pair.
 */
#include "features/finance/domain/services/session_cycle_arrears_calculator.h"

#include <QPair>

#include <algorithm>

namespace quorvi {

SessionCycleArrearsSnapshot SessionCycleArrearsCalculator::forSeries(
    const QString& studentId, const QString& sourceId, const std::vector<SessionCycleSummary>& summaries) const {
  std::vector<SessionCycleSummary> sorted = summaries;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const SessionCycleSummary& a, const SessionCycleSummary& b) { return a.cycleIndex > b.cycleIndex; });
  SessionCycleArrearsSnapshot snapshot;
  snapshot.studentId = studentId;
  snapshot.sourceId = sourceId;
  for (auto& summary : sorted) {
    // Sorting put the highest index first, so among several cycles flagged current the newest is
    // taken and the others go to the lists below.
    if (!snapshot.current && summary.isCurrent) {
      snapshot.current = std::move(summary);
      continue;
    }
    // Copied before the move below takes the summary's contents; a cycle that owes money is in
    // both lists.
    if (summary.outstandingAmount > 0) snapshot.historicalCycles.push_back(summary);
    snapshot.otherCycles.push_back(std::move(summary));
  }
  return snapshot;
}

std::vector<SessionCycleArrearsSnapshot> SessionCycleArrearsCalculator::group(
    const std::vector<SessionCycleSummary>& summaries) const {
  // QHash has no fixed order, so the keys are also listed as they first occur.
  std::vector<QPair<QString, QString>> order;
  QHash<QPair<QString, QString>, std::vector<SessionCycleSummary>> bySeries;
  for (const auto& summary : summaries) {
    const QPair<QString, QString> key{summary.studentId, summary.sourceId};
    auto it = bySeries.find(key);
    if (it == bySeries.end()) {
      order.push_back(key);
      it = bySeries.insert(key, {});
    }
    it->push_back(summary);
  }
  std::vector<SessionCycleArrearsSnapshot> out;
  out.reserve(order.size());
  for (const auto& key : order) out.push_back(forSeries(key.first, key.second, bySeries.value(key)));
  return out;
}

QHash<QString, SessionCycleArrearsSnapshot> SessionCycleArrearsCalculator::byStudent(
    const std::vector<SessionCycleSummary>& summaries) const {
  QHash<QString, SessionCycleArrearsSnapshot> out;
  for (auto& snapshot : group(summaries)) out.insert(snapshot.studentId, std::move(snapshot));
  return out;
}

}  // namespace quorvi
