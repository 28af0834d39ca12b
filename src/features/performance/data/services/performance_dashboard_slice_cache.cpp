/*
 * Keeps summed slices in a plain vector, with one mutex guarding the entries, their byte total and
 * the use counter. A lookup checks key, versions and clock, and a hit raises the entry's use
 * number; storing a slice replaces the one of the same key, then evicts by lowest use number until
 * count and bytes fit.
 */
#include "features/performance/data/services/performance_dashboard_slice_cache.h"

#include <algorithm>

namespace quorvi {

// A stale entry gives null but stays in place until keep() replaces or evicts it. validUntil is
// exclusive: a slice valid until 12:00 is refused at 12:00 exactly.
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
  // Weighed before locking, since walking a large slice would hold up the other threads.
  const size_t weight = approximateBytes(*slice);
  const std::lock_guard lock(mutex_);
  const auto drop = [&](std::vector<Entry>::iterator it) {
    bytes_ -= it->bytes;
    entries_.erase(it);
  };
  // The old slice of the key goes even when the new one proves too large to keep.
  if (const auto same = std::ranges::find(entries_, key, &Entry::key); same != entries_.end()) drop(same);
  if (weight > budget_) return;
  // Example: with a budget of 100, entries of 40 and 50 and a new 30, the sum is 120; dropping the
  // 40, if used least recently, leaves 80. The loop ends, as the weight alone fits the budget.
  while (!entries_.empty() && (entries_.size() >= kCapacity || bytes_ + weight > budget_))
    drop(std::ranges::min_element(entries_, {}, &Entry::used));
  entries_.push_back({std::move(key), fingerprint, readAt, validUntil, std::move(slice), weight, ++uses_});
  bytes_ += weight;
}

size_t PerformanceDashboardSliceCache::bytes() {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

namespace {

// A node of a std::map or QHash with the allocator's own header.
constexpr size_t kNode = 48;

size_t textBytes(const QString& text) {
  // The shared header, the UTF-16 units and the allocator's header.
  return text.isNull() ? 0 : 32 + size_t(text.capacity()) * 2;
}

}  // namespace

// Counts capacity rather than size, as reserved room takes memory too. A text is counted at each
// place that holds it, even where QString shares its data.
size_t PerformanceDashboardSliceCache::approximateBytes(const PerformanceDashboardSlice& slice) {
  using Slice = PerformanceDashboardSlice;
  size_t total = sizeof(Slice) + (slice.bucketAttendance.capacity()) * sizeof(PeriodAttendance) +
                 slice.bucketLessons.capacity() * sizeof(int);
  total += slice.students.capacity() * sizeof(slice.students[0]);
  for (const auto& [number, student] : slice.students) {
    total += textBytes(student.firstName) + student.buckets.capacity() * sizeof(StudentPerformanceAccumulator);
    for (const auto& [groupId, share] : student.groups)
      total += kNode + sizeof(QString) + sizeof(Slice::GroupShare) + textBytes(groupId) +
               textBytes(share.firstGroupName);
  }
  for (auto it = slice.groups.cbegin(); it != slice.groups.cend(); ++it) {
    total += kNode + sizeof(QString) + sizeof(Slice::Group) + textBytes(it.key()) +
             size_t(it->sessions.capacity()) * (kNode / 2);
    total += it->members.capacity() * sizeof(it->members[0]);
    for (const auto& [number, member] : it->members)
      total += textBytes(member.firstStudentName) + textBytes(member.firstGroupName);
  }
  return total;
}

}  // namespace quorvi
