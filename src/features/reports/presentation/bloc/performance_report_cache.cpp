/*
 * Keeps two maps under the same period key, one of finished dashboards and one of running
 * computations; begin() and end() are paired through an id.
 */
#include "features/reports/presentation/bloc/performance_report_cache.h"

#include <utility>

namespace quorvi {

PerformanceReportCache::Dashboard PerformanceReportCache::cached(const QString& key) const {
  const auto it = dashboards_.find(key);
  return it == dashboards_.end() ? nullptr : it->second;
}

void PerformanceReportCache::store(const QString& key, Dashboard dashboard) {
  dashboards_[key] = std::move(dashboard);
}

const QFuture<void>* PerformanceReportCache::inFlight(const QString& key) const {
  const auto it = running_.find(key);
  // Points into the map, so it holds only until end() erases the entry.
  return it == running_.end() ? nullptr : &it->second.done;
}

int PerformanceReportCache::begin(const QString& key, QFuture<void> done) {
  const int id = ++nextId_;
  running_[key] = Running{id, std::move(done)};
  return id;
}

void PerformanceReportCache::end(const QString& key, int id) {
  const auto it = running_.find(key);
  // With begin() called twice for a key, ids 1 and 2, end(key, 1) leaves entry 2 in place.
  if (it != running_.end() && it->second.id == id) running_.erase(it);
}

}  // namespace quorvi
