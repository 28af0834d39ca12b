// The recovery route: built from the route's text, no way back, home once the
// database answers.
#include "core/widgets/error_states/database_recovery_screen.h"

#include "core/theme/app_fonts.h"
#include "core/widgets/motion/reduce_motion.h"

#include "recovery_test_database.h"
#include "routed_app_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Polls done() for up to five seconds and returns false on a timeout, so the caller can assert on
// it. The deferred deletes are sent by hand because processEvents() outside a running event loop
// leaves them queued, and a page released with deleteLater() would stay alive.
bool recoveryRouteWait(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    testing::processEvents(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

TEST(DatabaseRecoveryScreenRouteTest, TheRouteBlocksBackUntilARetryWorks) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  testing::RecoveryTestDatabase database;
  testing::RoutedAppWindow app(u"/dashboard"_s);
  app.router.go(u"/database-recovery"_s, u"disk I/O error"_s);
  testing::processEvents();
  auto* page = qobject_cast<DatabaseRecoveryScreen*>(app.router.topPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->shownError(), u"disk I/O error"_s);

  // Tries three ways out: the router's pop, the page's own back request and the Escape key, which
  // needs the focus to reach the page.
  EXPECT_FALSE(app.router.pop());
  EXPECT_FALSE(page->requestBack());
  page->setFocus();
  QTest::keyClick(page, Qt::Key_Escape);
  testing::processEvents();
  EXPECT_EQ(app.router.location(), u"/database-recovery"_s);
  EXPECT_EQ(app.router.topPage(), page);

  // The database file was not spoiled, so this retry succeeds. The failing pop afterwards shows
  // that home replaced the recovery page instead of being stacked on it.
  page->retry();
  ASSERT_TRUE(recoveryRouteWait([&] { return app.router.location() == u"/dashboard"_s; }));
  EXPECT_FALSE(app.router.pop());
  EXPECT_EQ(qobject_cast<DatabaseRecoveryScreen*>(app.router.topPage()), nullptr);
}

}  // namespace
}  // namespace quorvi
