/*
 * Numbers ids in order of first arrival and builds views of them sorted by id, for use from
 * several threads. Lookups share the lock; adding an id or storing a view takes it alone.
 */
#include "features/performance/domain/performance_student_index.h"

#include <algorithm>
#include <numeric>

namespace quorvi {

int PerformanceStudentIndex::place(const QString& id) {
  {
    const std::shared_lock lock(mutex_);
    if (const auto found = places_.constFind(id); found != places_.cend()) return *found;
  }
  const std::unique_lock lock(mutex_);
  // Another thread may have added the id between the two locks; without this second look it would
  // get two places.
  if (const auto found = places_.constFind(id); found != places_.cend()) return *found;
  const int place = static_cast<int>(ids_.size());
  places_.insert(id, place);
  ids_.push_back(id);
  return place;
}

std::optional<int> PerformanceStudentIndex::find(const QString& id) const {
  const std::shared_lock lock(mutex_);
  if (const auto found = places_.constFind(id); found != places_.cend()) return *found;
  return std::nullopt;
}

std::shared_ptr<const PerformanceStudentIndex::View> PerformanceStudentIndex::view() {
  std::vector<QString> ids;
  {
    const std::shared_lock lock(mutex_);
    // These methods only append ids, so equal sizes mean the view is current.
    if (view_ && view_->ids.size() == ids_.size()) return view_;
    ids = ids_;
  }
  auto made = std::make_shared<View>();
  made->byRank.resize(ids.size());
  std::iota(made->byRank.begin(), made->byRank.end(), 0);
  std::ranges::sort(made->byRank, [&](int a, int b) { return ids[static_cast<size_t>(a)] < ids[static_cast<size_t>(b)]; });
  made->rank.resize(ids.size());
  // The inverse of byRank: ids c, a, b give byRank 1, 2, 0 and rank 2, 0, 1.
  for (size_t r = 0; r < made->byRank.size(); ++r) made->rank[static_cast<size_t>(made->byRank[r])] = static_cast<int>(r);
  made->ids = std::move(ids);
  const std::unique_lock lock(mutex_);
  // Another thread may have numbered more ids meanwhile: the larger view stays.
  if (!view_ || view_->ids.size() < made->ids.size()) view_ = made;
  return made;
}

}  // namespace quorvi
