// The account scope's unrecorded-lessons state holder: one per scope, built
// on first use, closed (with its minute check) when the scope closes.
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"

#include "../../core/di/di_fixture.h"
#include "future_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class UnrecordedSessionsCubitRegistrationTest : public testing::DiFixture {};

TEST_F(UnrecordedSessionsCubitRegistrationTest, OnePerScopeBuiltOnFirstUseAndClosedWithTheScope) {
  open(QStringLiteral("u1"));
  EXPECT_FALSE(sl().isBuilt<UnrecordedSessionsCubit>());
  std::shared_ptr<UnrecordedSessionsCubit> cubit = sl().getShared<UnrecordedSessionsCubit>();
  EXPECT_EQ(sl().getShared<UnrecordedSessionsCubit>(), cubit);
  cubit->start();
  testing::processEvents();
  ASSERT_TRUE(cubit->state().sessions.has_value()) << "the watch answered";
  EXPECT_TRUE(cubit->recheckScheduled());

  ASSERT_FALSE(testing::settle(disposeUserScope()));
  EXPECT_TRUE(cubit->isClosed());
  EXPECT_FALSE(cubit->recheckScheduled());
}

}  // namespace
}  // namespace quorvi
