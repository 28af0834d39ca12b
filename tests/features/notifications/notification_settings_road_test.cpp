// Switching a kind of notice off on the settings page of the running app
// takes its planned notices away: nothing left at the platform or in the
// queue for it.

#include "core/database/app_database.h"
#include "core/database/daos/notification_dao.h"
#include "core/di/service_locator.h"
#include "core/preferences/locale_notifier.h"
#include "core/router/app_router.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/notifications/data/notification_engine.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/domain/notification_setting_keys.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/notifications/presentation/pages/notification_settings_screen.h"
#include "local_app_road.h"
#include "notification_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

namespace keys = NotificationSettingKeys;
using testing::waitUntilRoad;

// Searches by key and not by id, so it also finds a notice of this kind that was planned under
// some other id.
bool notificationRoadQueued(NotificationDao& dao, const QString& key) {
  for (const auto& row : dao.getScheduledNotifications()) {
    if (row.notificationKey == key) return true;
  }
  return false;
}

TEST(NotificationSettingsRoadTest, SwitchingAKindOffStopsItsNotices) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  // Has to come before the theme is applied, which is built from this locale. The layout direction
  // is set to match, so that no earlier test's right-to-left layout carries over.
  localeNotifier().setValue(QLocale(QStringLiteral("en")));
  QApplication::setLayoutDirection(Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 900));
  ASSERT_TRUE(app.started());
  // The recorder takes the platform's place before the sign-in and before the engine is
  // initialised, so the notices planned below land in it. The test keeps its own pointer to
  // inspect them.
  auto platform = std::make_shared<testing::RecordingNotifications>();
  platformServices().notifications = platform;
  AppRouter& router = app.router();
  QWidget* window = app.window();
  window->show();
  testing::processEvents();

  auto* email = qobject_cast<EmailAuthScreen*>(router.topPage());
  ASSERT_NE(email, nullptr);
  // Switches the form from signing in to creating an account, as the name and confirmation fields
  // filled in below show.
  email->toggleMode();
  email->nameField()->edit()->setText(QStringLiteral("Mona Adel"));
  email->emailField()->edit()->setText(QStringLiteral("mona@example.com"));
  email->passwordField()->edit()->setText(QStringLiteral("long-secret"));
  email->confirmField()->edit()->setText(QStringLiteral("long-secret"));
  QTest::mouseClick(email->submitButton(), Qt::LeftButton);
  // The account is created while events are processed, so the test waits. The engine and the DAO
  // are fetched only after the dashboard is reached.
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/dashboard"; })) << router.location().toStdString();

  // A lesson in ten minutes, planned the way the sessions code plans it.
  sl().get<NotificationEngine>().init().waitForFinished();
  Session lesson;
  lesson.id = QStringLiteral("road-lesson");
  // The test creates no such group, so the lesson has to be planned without one.
  lesson.groupId = QStringLiteral("no-such-group");
  // The app runs on the real clock. Ten minutes ahead leaves the default five-minute reminder
  // about five minutes in the future; with a lesson closer than that, the reminder would already
  // be past and could not be checked as still pending.
  lesson.scheduledAt = QDateTime::currentDateTime().addSecs(600);
  lesson.durationMinutes = 60;
  lesson.status = SessionStatus::kScheduled;
  sl().get<SessionNotificationScheduler>().reconcile(lesson);
  NotificationDao& dao = sl().get<NotificationDao>();
  const int started = NotificationHelper::stableId(keys::kLessonStarted, lesson.id);
  const int reminder = NotificationHelper::stableId(keys::kLessonBefore5Min, lesson.id);
  // Both places are checked before the switch is touched, since otherwise the checks for absence
  // at the end would pass without proving anything.
  ASSERT_TRUE(platform->pendingById(started));
  ASSERT_TRUE(notificationRoadQueued(dao, keys::kLessonStarted));

  router.push(QStringLiteral("/notification-settings"));
  NotificationSettingsScreen* page = nullptr;
  // The lambda stores the page as it tests for it: the cast gives null until the settings page is
  // on top.
  ASSERT_TRUE(waitUntilRoad([&] { return (page = qobject_cast<NotificationSettingsScreen*>(router.topPage())); }));
  QCheckBox* toggle = nullptr;
  // The switch may not exist as soon as the page does, so it is looked up again on each try.
  ASSERT_TRUE(waitUntilRoad([&] { return (toggle = page->view()->switchOf(keys::kLessonStarted)) != nullptr; }));
  ASSERT_TRUE(toggle->isChecked());
  toggle->click();
  ASSERT_TRUE(waitUntilRoad([&] {
    // Looked up afresh instead of reusing the old pointer, because the view may replace its
    // switches when the state changes.
    auto* shown = page->view()->switchOf(keys::kLessonStarted);
    return shown != nullptr && !shown->isChecked();
  }));

  EXPECT_FALSE(platform->pendingById(started));
  EXPECT_FALSE(notificationRoadQueued(dao, keys::kLessonStarted));
  // Asks for the id as well, which finds a queue row even if it is no longer among the scheduled
  // ones.
  EXPECT_FALSE(dao.getQueueEntryById(started));
  // The other kinds keep their notices.
  EXPECT_TRUE(platform->pendingById(reminder));
  EXPECT_FALSE(page->cubit().state().error);
  app.finish();
}

}  // namespace
}  // namespace quorvi
