// A lesson added ten minutes ahead in a running account scope (container,
// account database, engine, desktop notices with a controlled clock): its
// reminder and start notice come at their times, the history lists them
// once due, and a kind switched off stops coming.
#include "core/database/app_database.h"
#include "core/database/daos/notification_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/desktop_local_notifications.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "features/notifications/data/notification_engine.h"
#include "features/notifications/domain/notification_setting_keys.h"
#include "features/sessions/domain/sessions_repository.h"
#include "core/error/failures.h"

// The peer's header declares the wait's default limit: it comes first.
#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

namespace keys = NotificationSettingKeys;

TEST(NotificationEngineRoadTest, LessonInTenMinutesGivesItsNoticesAndTheHistoryListsThem) {
  testing::TempDir dir;
  ScopedDocumentsPath documents(dir.path());
  QSettings settings(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
  settings.setValue(u"appLocale"_s, u"en"_s);
  const QDateTime start = QDateTime::currentDateTime();
  testing::FixedClock clock(start);
  QList<LocalNotification> shown;
  auto notices = std::make_shared<DesktopLocalNotifications>(clock.fn(), [&](const LocalNotification& n) {
    shown.append(n);
    return true;
  });
  PlatformServices services;
  services.backend = std::make_shared<HostedBackend>();
  services.notifications = notices;
  installPlatformServices(services);
  hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
  initDependencies(settings);
  testing::awaitValue(initializeUserScope(u"roadUid"_s));

  // The fixed daily notices (07:00, 20:00, 22:00) would land in the test's
  // half hour when it runs just before one of them; only lesson notices count.
  for (const QString& key : {keys::kLessonTodayFirst, keys::kLessonTomorrowPreview, keys::kFinanceDailySummary}) {
    NotificationSettingsCompanion fixedOff = NotificationSettingsCompanion::insert(key);
    fixedOff.enabled = false;
    sl().get<NotificationDao>().upsertSetting(fixedOff);
  }
  auto& engine = sl().get<NotificationEngine>();
  engine.init().waitForFinished();
  EXPECT_NE(dynamic_cast<NotificationEngineSessionScheduler*>(&sl().get<SessionNotificationScheduler>()), nullptr);

  StudentsCompanion mona = StudentsCompanion::insert(u"1"_s, u"Mona"_s);
  mona.id = u"st-road"_s;
  sl().get<StudentDao>().insertStudent(mona, std::nullopt, {}, {}, std::nullopt);
  Session lesson;
  lesson.id = u"road-1"_s;
  lesson.studentId = u"st-road"_s;
  lesson.scheduledAt = start.addSecs(600);
  lesson.durationMinutes = 60;
  const auto added = sl().get<SessionsRepository>().addSession(lesson);
  ASSERT_TRUE(added) << toLogString(added.error()).toStdString();

  clock.set(start.addSecs(5 * 60));
  notices->deliverDue();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].body, u"Mona lesson is starting in 5 minutes."_s);
  clock.set(start.addSecs(10 * 60));
  notices->deliverDue();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[1].title, u"Mona lesson started"_s);

  clock.set(start.addSecs(10 * 60 + 30));
  engine.checkClock();
  QStringList listed;
  for (const auto& h : sl().get<NotificationDao>().getHistory()) listed << h.notificationKey;
  EXPECT_TRUE(listed.contains(keys::kLessonBefore5Min));
  EXPECT_TRUE(listed.contains(keys::kLessonStarted));

  // The start notice switched off: the next lesson gets only its reminder.
  Session next = lesson;
  next.id = u"road-2"_s;
  next.scheduledAt = start.addSecs(30 * 60);
  ASSERT_TRUE(sl().get<SessionsRepository>().addSession(next));
  NotificationSettingsCompanion off = NotificationSettingsCompanion::insert(keys::kLessonStarted);
  off.enabled = false;
  sl().get<NotificationDao>().upsertSetting(off);
  engine.switchOff(keys::kLessonStarted).waitForFinished();
  engine.registerFixedDailyNotifications().waitForFinished();
  engine.recoverAfterBoot().waitForFinished();
  clock.set(start.addSecs(31 * 60));
  notices->deliverDue();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[2].body.contains(u"starting in 5 minutes"_s));

  testing::awaitValue(resetDependencies());
  installPlatformServices({});
}

}  // namespace
}  // namespace quorvi
