/*
 * Checks how finance changes reach their listeners: each publish raises a counter and passes the
 * optional student and group ids on. The tests collect what listeners hear in one shared list, so
 * its order shows the order of delivery. Subscriptions are kept in local variables so that the
 * listeners stay attached while changes are published.
 */
#include "core/database/services/finance_revision_service.h"

#include "di_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

TEST(FinanceRevisionServiceTest, PublishRaisesTheRevisionAndTellsCurrentListenersInOrder) {
  FinanceRevisionService feed;
  QStringList heard;
  Subscription first = feed.listen([&](const FinanceChange& c) { heard << QStringLiteral("first:") + c.studentId.value_or(QStringLiteral("-")); });
  Subscription second = feed.listen([&](const FinanceChange& c) { heard << QStringLiteral("second:") + c.groupId.value_or(QStringLiteral("-")); });

  feed.publish(QStringLiteral("s1"), QStringLiteral("g1"));
  first.cancel();
  // The first listener has been cancelled, so only the second hears this one. With no ids given it
  // writes "second:-".
  feed.publish();

  EXPECT_EQ(feed.revision(), 2);
  EXPECT_EQ(heard, (QStringList{"first:s1", "second:g1", "second:-"}));
}


TEST(FinanceRevisionServiceTest, APublishDuringADeliveryIsDeliveredRightAfterItInOrder) {
  FinanceRevisionService feed;
  QStringList heard;
  Subscription first = feed.listen([&](const FinanceChange& c) {
    heard << QStringLiteral("first:") + c.studentId.value_or(QStringLiteral("-"));
    // Only "a" publishes again, so the nesting ends after "b" and "c". Both wait until the second
    // listener has heard "a"; direct nested calls would put "first:b" before "second:a".
    if (c.studentId == QStringLiteral("a")) {
      feed.publish(QStringLiteral("b"));
      feed.publish(QStringLiteral("c"));
    }
  });
  Subscription second = feed.listen([&](const FinanceChange& c) {
    heard << QStringLiteral("second:") + c.studentId.value_or(QStringLiteral("-"));
  });

  feed.publish(QStringLiteral("a"));

  EXPECT_EQ(feed.revision(), 3);
  EXPECT_EQ(heard, (QStringList{"first:a", "second:a", "first:b", "second:b", "first:c", "second:c"}));
}

TEST(FinanceRevisionServiceTest, AThrowingListenerStopsNeitherThePublisherNorTheOthers) {
  FinanceRevisionService feed;
  int told = 0;
  // The failing listener is registered first, so its exception comes before the other's turn in
  // both deliveries.
  Subscription failing = feed.listen([](const FinanceChange&) { throw std::runtime_error("broken view"); });
  Subscription other = feed.listen([&](const FinanceChange&) { ++told; });

  feed.publish();
  feed.publish(QStringLiteral("s1"));

  EXPECT_EQ(told, 2);
  EXPECT_EQ(feed.revision(), 2);
}

TEST(FinanceRevisionServiceTest, PublishingWithoutListenersRaisesTheRevisionOnly) {
  FinanceRevisionService feed;
  feed.publish(QStringLiteral("s1"), QStringLiteral("g1"));
  EXPECT_EQ(feed.revision(), 1);
  int told = 0;
  Subscription late = feed.listen([&](const FinanceChange&) { ++told; });
  EXPECT_EQ(told, 0);  // no replay
}

}  // namespace
}  // namespace quorvi
