/*
 * Holds finished dashboards in a short queue and running computations in a map, both looked up by
 * key and accepted only for an equal stamp. A computation is entered with began(), stored with
 * keep() and removed with ended().
 */
#include "features/reports/presentation/bloc/performance_dashboard_memo.h"

#include <algorithm>

namespace quorvi {

PerformanceDashboardMemo::Dashboard PerformanceDashboardMemo::find(const QString& key,
                                                                   const std::optional<Stamp>& stamp,
                                                                   const QDateTime& now) const {
  if (!stamp) return nullptr;
  const auto it = std::ranges::find(entries_, key, &Entry::key);
  if (it == entries_.end() || it->stamp != *stamp) return nullptr;
  const auto& until = it->dashboard->validUntil;
  // Asked for at 10:00 and valid until 12:00, an entry is returned at 11:59 but not at 12:00 or
  // 9:59. One without an end of validity is never returned.
  if (!until || !(now < *until) || now < it->askedAt) return nullptr;
  return it->dashboard;
}

void PerformanceDashboardMemo::keep(const QString& key, const std::optional<Stamp>& stamp, const QDateTime& askedAt,
                                    Dashboard dashboard) {
  // Comes before the check below, so a call without a stamp or dashboard still drops the key's old
  // entry. It also keeps keys unique, which find() relies on.
  std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
  if (!stamp || !dashboard) return;
  entries_.push_back({key, *stamp, askedAt, std::move(dashboard)});
  while (entries_.size() > kCapacity) entries_.pop_front();
}

std::optional<QFuture<void>> PerformanceDashboardMemo::running(const QString& key,
                                                              const std::optional<Stamp>& stamp) const {
  if (!stamp) return std::nullopt;
  const auto it = running_.find(key);
  if (it == running_.end() || it->second.stamp != *stamp) return std::nullopt;
  return it->second.done;
}

int PerformanceDashboardMemo::began(const QString& key, const Stamp& stamp, QFuture<void> done) {
  const int id = ++nextId_;
  // Replaces any earlier computation of the key.
  running_[key] = Running{id, stamp, std::move(done)};
  return id;
}

void PerformanceDashboardMemo::ended(const QString& key, int id) {
  const auto it = running_.find(key);
  // If run 2 has replaced run 1, ending run 1 leaves run 2 in place.
  if (it != running_.end() && it->second.id == id) running_.erase(it);
}

}  // namespace quorvi
