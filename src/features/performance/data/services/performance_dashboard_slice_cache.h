#pragma once

#include "core/database/migration/lesson_day_versions.h"
#include "features/performance/domain/performance_dashboard_slice.h"

#include <QDateTime>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quorvi {

/// The account's summed dashboard slices (a month of lessons each, or the
/// part of one a period covers), shared by the reads of every worker: a
/// slice is given back only while the versions of its days are the ones it
/// was read over and no lesson of it has started since. Safe to use from
/// any thread.
class PerformanceDashboardSliceCache final {
public:
  using Slice = std::shared_ptr<const PerformanceDashboardSlice>;
  using Fingerprint = LessonDayVersions::Fingerprint;

  /// Names a slice: its days and the trend buckets that split it.
  struct Key {
    qint64 first = 0;
    qint64 last = 0;
    std::vector<PerformanceDashboardSlice::DayRange> buckets;
    friend bool operator==(const Key&, const Key&) = default;
  };

  /// Keeps slices while their approximateBytes() add up to `budgetBytes`.
  explicit PerformanceDashboardSliceCache(size_t budgetBytes = kBudgetBytes) : budget_(budgetBytes) {}

  /// The slice of `key` read over `fingerprint` that still holds at `now`;
  /// null otherwise.
  [[nodiscard]] Slice find(const Key& key, const Fingerprint& fingerprint, const QDateTime& now);
  /// Keeps the slice read over `fingerprint` (taken before its reads) with
  /// `readAt` as its now; it holds until `validUntil`, the first start after
  /// `readAt` of a lesson of it that will be held (none: until a write).
  /// The least recently used slices go first; a slice larger than the
  /// whole budget is not kept.
  void keep(Key key, const Fingerprint& fingerprint, const QDateTime& readAt, const std::optional<QDateTime>& validUntil,
            Slice slice);

  /// What the kept slices hold, as approximateBytes() counts them.
  [[nodiscard]] size_t bytes();
  /// What a slice holds in memory, roughly: its entries, their keys and
  /// names, and its trend buckets.
  [[nodiscard]] static size_t approximateBytes(const PerformanceDashboardSlice& slice);
  /// The numbers the slices of this cache hold their students by.
  [[nodiscard]] const std::shared_ptr<PerformanceStudentIndex>& students() const { return students_; }

  /// A year and the year before, split by month, with room to spare.
  static constexpr size_t kCapacity = 64;
  /// The slices of a year and the year before on an account of 30,000
  /// students (about 600 MB), with room for a month's report beside them.
  static constexpr size_t kBudgetBytes = size_t(1) << 30;

private:
  struct Entry {
    Key key;
    Fingerprint fingerprint;
    QDateTime readAt;
    std::optional<QDateTime> validUntil;
    Slice slice;
    size_t bytes = 0;
    quint64 used = 0;
  };
  const size_t budget_;
  std::mutex mutex_;
  std::vector<Entry> entries_;
  size_t bytes_ = 0;
  const std::shared_ptr<PerformanceStudentIndex> students_ = std::make_shared<PerformanceStudentIndex>();
  quint64 uses_ = 0;
};

}  // namespace quorvi
