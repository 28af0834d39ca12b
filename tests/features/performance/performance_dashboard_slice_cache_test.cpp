#include "features/performance/data/services/performance_dashboard_slice_cache.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

QDateTime march(int day, int hour) { return QDateTime(QDate(2024, 3, day), QTime(hour, 0)); }

// A kept slice is given back for its own days and versions, from the time it
// was read until its next lesson starts.
TEST(PerformanceDashboardSliceCacheTest, ASliceHoldsForItsVersionsUntilItsNextLessonStarts) {
  PerformanceDashboardSliceCache cache;
  const PerformanceDashboardSliceCache::Key key{10, 40, {}};
  const LessonDayVersions::Fingerprint read{u"t"_s, 7, 2};
  auto slice = std::make_shared<const PerformanceDashboardSlice>(QDate(2024, 3, 1), QDate(2024, 3, 31));
  cache.keep(key, read, march(10, 12), march(10, 18), slice);
  struct Case {
    const char* what;
    PerformanceDashboardSliceCache::Key key;
    LessonDayVersions::Fingerprint fingerprint;
    QDateTime now;
    bool found;
  };
  const std::vector<Case> cases{
      {"the same versions later that day", key, read, march(10, 17), true},
      {"a day written to", key, {u"t"_s, 8, 2}, march(10, 13), false},
      {"every day written to", key, {u"t"_s, 7, 3}, march(10, 13), false},
      {"another file's series", key, {u"u"_s, 7, 2}, march(10, 13), false},
      {"once its next lesson began", key, read, march(10, 18), false},
      {"a clock set back", key, read, march(10, 11), false},
      {"other buckets", {10, 40, {{10, 16}, {17, 40}}}, read, march(10, 13), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(cache.find(k.key, k.fingerprint, k.now) == slice, k.found);
  }
}

TEST(PerformanceDashboardSliceCacheTest, TheLeastRecentlyUsedSliceGoesFirst) {
  PerformanceDashboardSliceCache cache;
  const LessonDayVersions::Fingerprint read{u"t"_s, 1, 1};
  const auto slice = std::make_shared<const PerformanceDashboardSlice>(QDate(2024, 3, 1), QDate(2024, 3, 31));
  const QDateTime now = march(10, 12);
  for (qint64 i = 0; i < qint64(PerformanceDashboardSliceCache::kCapacity); ++i)
    cache.keep({i, i, {}}, read, now, std::nullopt, slice);
  ASSERT_TRUE(cache.find({0, 0, {}}, read, now));  // used: the second one is now the oldest
  cache.keep({1000, 1000, {}}, read, now, std::nullopt, slice);
  EXPECT_TRUE(cache.find({0, 0, {}}, read, now));
  EXPECT_FALSE(cache.find({1, 1, {}}, read, now));
  EXPECT_TRUE(cache.find({1000, 1000, {}}, read, now));
}

}  // namespace
}  // namespace quorvi
