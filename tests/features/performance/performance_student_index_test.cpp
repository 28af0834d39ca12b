/*
 * Gives each student id a stable number and offers a view that ranks those numbers by id. place()
 * hands out or repeats a number, find() only looks one up, and view() is a snapshot that is
 * replaced once a new id has come in.
 */
#include "features/performance/domain/performance_student_index.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

TEST(PerformanceStudentIndexTest, AnIdKeepsTheNumberItWasGivenFirst) {
  PerformanceStudentIndex index;
  EXPECT_FALSE(index.find(u"b"_s).has_value());
  const int b = index.place(u"b"_s);
  const int a = index.place(u"a"_s);
  EXPECT_NE(a, b);
  EXPECT_EQ(index.place(u"b"_s), b);
  EXPECT_EQ(index.find(u"a"_s), a);
}

TEST(PerformanceStudentIndexTest, TheViewRanksTheNumbersInTheOrderOfTheIdsAndIsMadeAgainOnlyForNewIds) {
  PerformanceStudentIndex index;
  // Ids are ranked as text, so s20 comes before s3.
  for (const QString& id : {u"s3"_s, u"s1"_s, u"s20"_s, u"s2"_s}) (void)index.place(id);
  const auto view = index.view();
  ASSERT_EQ(view->ids.size(), 4u);
  QStringList byRank;
  for (const int place : view->byRank) byRank << view->ids[static_cast<size_t>(place)];
  EXPECT_EQ(byRank, (QStringList{u"s1"_s, u"s2"_s, u"s20"_s, u"s3"_s}));
  // rank is the inverse of byRank: one maps a number to its position, the other a position to its
  // number.
  for (size_t r = 0; r < view->byRank.size(); ++r)
    EXPECT_EQ(view->rank[static_cast<size_t>(view->byRank[r])], static_cast<int>(r));
  (void)index.place(u"s1"_s);
  EXPECT_EQ(index.view(), view);

  (void)index.place(u"s0"_s);
  const auto grown = index.view();
  ASSERT_EQ(grown->ids.size(), 5u);
  EXPECT_EQ(grown->ids[static_cast<size_t>(grown->byRank.front())], u"s0"_s);
  // The view taken earlier keeps its four ids after the index has grown.
  EXPECT_EQ(view->ids.size(), 4u);
}

}  // namespace
}  // namespace quorvi::testing
