// The account scope's one holder of today: the start-up prefetch, the
// "/sessions/today" page and the dashboard section share it, and the scope
// closes it.
#include "core/di/service_locator.h"
#include "app/composition/default_startup_services.h"
#include "core/startup/quorvi_startup_initializer.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"

#include "../../core/router/routed_app_window.h"
#include "account_scope_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(TodaySessionsCubitScopeTest, OneHolderPerScopeSharedByThePrefetchThePageAndTheSectionAndClosedWithTheScope) {
  // Declared outside the block so that the holder can still be examined once its scope is gone.
  std::shared_ptr<TodaySessionsCubit> today;
  {
    testing::OpenedAccountScope scope(u"today-teacher"_s);
    today = sl().getShared<TodaySessionsCubit>();
    EXPECT_EQ(sl().getShared<TodaySessionsCubit>(), today);
    // Resolving the holder does not load it: no day is set until the prefetch runs.
    EXPECT_FALSE(today->state().dateKey);

    (void)testing::awaitValue(defaultStartupServices().prefetchTodaySessions());
    const QString key = TodaySessionsCubit::keyFor(QDate::currentDate());
    EXPECT_EQ(today->state().dateKey, key);
    testing::processEvents();
    // An empty vector is an answer; an unset optional would mean that the day is still unknown.
    EXPECT_EQ(today->state().sessions, std::vector<Session>{}) << "a new account has no lessons";
    ASSERT_TRUE(today->rolloverAt());

    testing::RoutedAppWindow app(u"/sessions/today"_s, QSize(900, 700));
    auto* page = qobject_cast<TodaySessionsScreen*>(app.router.topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentBody(), page->emptyView()) << "the page shows the holder's day at once";

    TodaySessionsWidget::Dependencies deps;
    deps.today = today;
    TodaySessionsWidget section(deps);
    EXPECT_EQ(section.currentBody(), section.emptyView());

    page->refreshButton()->click();
    // Read before events run, because the query's answer clears the flag.
    EXPECT_TRUE(today->state().isRefreshing);
    // The section itself is never shown, so isVisible() would be false whatever the indicator's
    // own setting; isVisibleTo asks about the indicator within the section.
    EXPECT_TRUE(section.refreshIndicator()->isVisibleTo(&section)) << "the section sees the page's refresh";
    // Lets the refresh finish while the page and the section still exist.
    testing::processEvents();
  }
  // The test still owns a reference, so the holder was closed by the scope's end and not by its
  // own destruction.
  EXPECT_TRUE(today->isClosed());
  EXPECT_FALSE(today->rolloverAt());
}

}  // namespace
}  // namespace quorvi
