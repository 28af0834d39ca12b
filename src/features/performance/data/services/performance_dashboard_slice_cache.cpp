#include "features/performance/data/services/performance_dashboard_slice_cache.h"

#include <algorithm>

namespace quorvi {

PerformanceDashboardSliceCache::Slice PerformanceDashboardSliceCache::find(const Key& key,
                                                                           const Fingerprint& fingerprint,
                                                                           const QDateTime& now) {
  const std::lock_guard lock(mutex_);
  const auto it = std::ranges::find(entries_, key, &Entry::key);
  if (it == entries_.end() || !(it->fingerprint == fingerprint)) return nullptr;
  // A clock set back could make lessons it counted not yet held.
  if (now < it->readAt || (it->validUntil && !(now < *it->validUntil))) return nullptr;
  it->used = ++uses_;
  return it->slice;
}

void PerformanceDashboardSliceCache::keep(Key key, const Fingerprint& fingerprint, const QDateTime& readAt,
                                          const std::optional<QDateTime>& validUntil, Slice slice) {
  if (!slice) return;
  const std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
  entries_.push_back({std::move(key), fingerprint, readAt, validUntil, std::move(slice), ++uses_});
  if (entries_.size() > kCapacity)
    entries_.erase(std::ranges::min_element(entries_, {}, &Entry::used));
}

}  // namespace quorvi
