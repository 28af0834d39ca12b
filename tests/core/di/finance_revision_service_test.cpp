#include "core/di/finance_revision_service.h"

#include "di_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(FinanceRevisionServiceTest, PublishRaisesTheRevisionAndTellsCurrentListenersInOrder) {
  FinanceRevisionService feed;
  QStringList heard;
  Subscription first = feed.listen([&](const FinanceChange& c) { heard << QStringLiteral("first:") + c.studentId.value_or(QStringLiteral("-")); });
  Subscription second = feed.listen([&](const FinanceChange& c) { heard << QStringLiteral("second:") + c.groupId.value_or(QStringLiteral("-")); });

  feed.publish(QStringLiteral("s1"), QStringLiteral("g1"));
  first.cancel();
  feed.publish();

  EXPECT_EQ(feed.revision(), 2);
  EXPECT_EQ(heard, (QStringList{"first:s1", "second:g1", "second:-"}));
}

}  // namespace
}  // namespace quorvi
