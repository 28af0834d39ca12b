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

// A slice of `students` students, each in one group.
std::shared_ptr<const PerformanceDashboardSlice> sliceOf(int students) {
  auto slice = std::make_shared<PerformanceDashboardSlice>(QDate(2024, 3, 1), QDate(2024, 3, 31));
  for (int i = 0; i < students; ++i) {
    auto& student = slice->students.emplace_back(i, PerformanceDashboardSlice::Student{}).second;
    student.firstName = u"Name "_s + QString::number(i);
    student.groups[u"g1"_s].firstGroupName = u"Group"_s;
    slice->groups[u"g1"_s].members.emplace_back(i, PerformanceDashboardSlice::Member{}).second.firstStudentName =
        student.firstName;
  }
  return slice;
}

TEST(PerformanceDashboardSliceCacheTest, TheKeptSlicesNeverHoldMoreThanTheBudget) {
  const auto small = sliceOf(10);
  const auto large = sliceOf(40);
  const size_t smallBytes = PerformanceDashboardSliceCache::approximateBytes(*small);
  const size_t largeBytes = PerformanceDashboardSliceCache::approximateBytes(*large);
  // Each student costs its entries and texts.
  ASSERT_GT(largeBytes, smallBytes + 30 * 200);
  PerformanceDashboardSliceCache cache(largeBytes + 2 * smallBytes);
  const LessonDayVersions::Fingerprint read{u"t"_s, 1, 1};
  const QDateTime now = march(10, 12);
  cache.keep({1, 1, {}}, read, now, std::nullopt, small);
  cache.keep({2, 2, {}}, read, now, std::nullopt, small);
  cache.keep({3, 3, {}}, read, now, std::nullopt, small);
  EXPECT_EQ(cache.bytes(), 3 * smallBytes);
  ASSERT_TRUE(cache.find({1, 1, {}}, read, now));  // used: the second one is now the oldest
  // The large one makes room by dropping the least recently used.
  cache.keep({4, 4, {}}, read, now, std::nullopt, large);
  EXPECT_LE(cache.bytes(), largeBytes + 2 * smallBytes);
  EXPECT_FALSE(cache.find({2, 2, {}}, read, now));
  EXPECT_TRUE(cache.find({1, 1, {}}, read, now));
  EXPECT_TRUE(cache.find({3, 3, {}}, read, now));
  EXPECT_TRUE(cache.find({4, 4, {}}, read, now));
  // A slice taking a key's place gives back the room of the one it replaces.
  cache.keep({4, 4, {}}, read, now, std::nullopt, small);
  EXPECT_EQ(cache.bytes(), 3 * smallBytes);
  // One larger than the whole budget is not kept, and drops nothing.
  PerformanceDashboardSliceCache tight(smallBytes * 2);
  tight.keep({1, 1, {}}, read, now, std::nullopt, small);
  tight.keep({5, 5, {}}, read, now, std::nullopt, large);
  EXPECT_FALSE(tight.find({5, 5, {}}, read, now));
  EXPECT_TRUE(tight.find({1, 1, {}}, read, now));
  EXPECT_EQ(tight.bytes(), smallBytes);
}

}  // namespace
}  // namespace quorvi
