// The start notice's actions in a running account container: the signed-in
// user's open scope is used as it is, and waited for while the app opens it;
// a scope is opened (and closed) only in a container without the app's
// services; another account's scope is never touched.
#include "features/notifications/navigation/notification_tap_background.h"

#include "core/database/daos/student_dao.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/error/failures.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/domain/notification_setting_keys.h"
#include "features/notifications/domain/notification_target.h"
#include "features/notifications/navigation/local_notification_taps.h"
#include "features/sessions/domain/sessions_repository.h"

// The peer's header declares the wait's default limit: it comes first.
#include "backend_peer.h"
#include "future_test_support.h"
#include "notification_navigation_test_support.h"
#include "../notification_test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Two accounts: the one signed in by default, and one whose open scope must not be used on the
// first one's behalf.
const QString kMe = u"tapMe"_s;
const QString kOther = u"tapOther"_s;

// Derives the id the same way from the lesson id, so tests can name the start notice without
// having shown it.
int startNoticeId(const QString& sessionId) {
  return NotificationHelper::stableId(NotificationSettingKeys::kLessonStarted, sessionId);
}

// Runs the tap handler against real repositories in a temporary folder, with recorded notices in
// place of the platform's. SetUp leaves the app's services registered but no account open, so each
// test chooses which scope exists when the action arrives.
class NotificationTapBackgroundTest : public ::testing::Test {
protected:
  void SetUp() override {
    settings_.setValue(u"appLocale"_s, u"en"_s);
    PlatformServices services;
    services.backend = std::make_shared<HostedBackend>();
    services.notifications = notices;
    // The recording notices and the backend are put in place before the dependencies are built
    // below.
    installPlatformServices(services);
    hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    initDependencies(settings_);
  }
  void TearDown() override {
    // Waits until the services are gone before the platform services under them are replaced by
    // empty ones.
    testing::awaitValue(resetDependencies());
    installPlatformServices({});
  }

  void openScope(const QString& uid) { testing::awaitValue(initializeUserScope(uid)); }

  // A private lesson of a new student in the open scope.
  void seedLesson(const QString& sessionId) {
    // The student's id is made from the lesson's, so lesson s-1 belongs to st-s-1 and several
    // lessons can be seeded without a clash.
    StudentsCompanion student = StudentsCompanion::insert(u"1"_s, u"Mona"_s);
    student.id = u"st-"_s + sessionId;
    sl().get<StudentDao>().insertStudent(student, std::nullopt, {}, {}, std::nullopt);
    Session lesson;
    lesson.id = sessionId;
    lesson.studentId = u"st-"_s + sessionId;
    lesson.scheduledAt = QDateTime::currentDateTime();
    lesson.durationMinutes = 60;
    const auto added = sl().get<SessionsRepository>().addSession(lesson);
    // A failed assertion leaves only this helper. The test that called it goes on and fails again
    // at its own checks.
    ASSERT_TRUE(added) << toLogString(added.error()).toStdString();
  }

  [[nodiscard]] QString statusOf(const QString& sessionId) {
    const auto found = sl().get<SessionsRepository>().getSessionById(sessionId);
    // The first test is for a failed read, the second for a lesson that is not there. Both give a
    // null string, which equals none of the statuses expected.
    return found && *found ? (*found)->status : QString();
  }

  // Stands in for what the handler learns from its surroundings. The account id is copied into the
  // callback, and the wait can be shortened for tests in which the account is never opened.
  StartNoticeActionEnvironment signedIn(std::optional<QString> uid,
                                        std::chrono::milliseconds accountWait = std::chrono::seconds(30)) {
    StartNoticeActionEnvironment environment;
    environment.accountWait = accountWait;
    environment.signedInUid = [uid] { return uid; };
    environment.initDependencies = [this] {
      // Counts how often the handler had to build the services itself. It stays 0 while the app's
      // own are registered.
      ++globalInits;
      initDependencies(settings_);
    };
    return environment;
  }

  // Runs one action to its end, so the checks after it see the final state.
  void act(const QString& payload, const QString& action, std::optional<QString> uid = kMe) {
    testing::awaitValue(notificationTapBackground({payload, action}, signedIn(std::move(uid))));
  }

  // Declared first because the documents path and the settings file lie inside it, and so it is
  // removed last.
  testing::TempDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  QSettings settings_{dir_.filePath(u"settings.ini"_s), QSettings::IniFormat};
  std::shared_ptr<testing::RecordingNotifications> notices = std::make_shared<testing::RecordingNotifications>();
  int globalInits = 0;
};

TEST_F(NotificationTapBackgroundTest, OpenScopeIsUsedNeitherReopenedNorClosed) {
  openScope(kMe);
  seedLesson(u"s-1"_s);
  // Taken before the actions: closing and reopening the scope would leave the same account open at
  // the end, but not the same revision.
  const int revision = accountScopeRevision().value();

  act(lessonActionPayload(u"s-1"_s, u"Algebra"_s), kStartSessionAction);
  EXPECT_EQ(statusOf(u"s-1"_s), SessionStatus::kAttended);
  ASSERT_EQ(notices->shown.size(), 1);
  const LocalNotification& started = notices->shown.front();
  EXPECT_EQ(started.id, startNoticeId(u"s-1"_s));
  EXPECT_EQ(started.title, u"Algebra lesson started"_s);
  // The shown notice carries the payload on, so its end button can find the same lesson again.
  EXPECT_EQ(started.payload, lessonActionPayload(u"s-1"_s, u"Algebra"_s));
  EXPECT_EQ(started.actions, (QList<LocalNotificationAction>{{kEndSessionAction, u"إنهاء الحصة"_s}}));

  act(lessonActionPayload(u"s-1"_s, u"Algebra"_s), kEndSessionAction);
  EXPECT_TRUE(notices->cancelled.contains(startNoticeId(u"s-1"_s)));

  EXPECT_EQ(accountScopeRevision().value(), revision);
  EXPECT_TRUE(isLiveAccountScope(kMe));
  // Exactly one scope of this name, so none was stacked on top of the open one.
  EXPECT_EQ(sl().scopeNames().count(userScopeName(kMe)), 1);
  EXPECT_EQ(globalInits, 0);
}

TEST_F(NotificationTapBackgroundTest, WithNoScopeAtAllOneIsOpenedForTheTaskAndClosedAfter) {
  openScope(kMe);
  seedLesson(u"s-2"_s);
  // The lesson had to be stored through an open scope. Removing everything afterwards leaves the
  // files but no services, as in a container the app has not set up.
  testing::awaitValue(resetDependencies());
  // The settings object belongs to the fixture and survives the reset. The handler must read the
  // new language from it, as the Arabic title shows.
  settings_.setValue(u"appLocale"_s, u"ar"_s);

  // Without a vertical bar the lesson has the default name.
  act(u"s-2"_s, kStartSessionAction);
  EXPECT_EQ(globalInits, 1);
  EXPECT_FALSE(liveAccountUid().has_value());
  ASSERT_EQ(notices->shown.size(), 1);
  EXPECT_EQ(notices->shown.front().title, u"حان الآن موعد حصة الحصة 🚀"_s);

  // Opening the account again without another initDependencies() works because only the account
  // scope was closed after the task. Reading the status from the new scope shows that it was
  // stored.
  openScope(kMe);
  EXPECT_EQ(statusOf(u"s-2"_s), SessionStatus::kAttended);
}

TEST_F(NotificationTapBackgroundTest, RunningAppOpeningTheAccountIsWaitedForAndItsScopeKept) {
  openScope(kMe);
  seedLesson(u"s-6"_s);
  // Closes the account only. The app's services stay registered, and that makes the handler wait
  // instead of opening a scope.
  testing::awaitValue(disposeUserScope());

  // The future is kept and not awaited here, because it can finish only after the account is
  // opened further down.
  QFuture<void> acting =
      notificationTapBackground({lessonActionPayload(u"s-6"_s, u"Algebra"_s), kStartSessionAction}, signedIn(kMe));
  // Gives the handler a chance to run, so that the three checks below would catch it opening a
  // scope too early.
  testing::processEvents();
  EXPECT_FALSE(acting.isFinished());
  EXPECT_FALSE(liveAccountUid().has_value());
  EXPECT_FALSE(sl().scopeNames().contains(userScopeName(kMe)));

  // The app's sign-in opens the account.
  openScope(kMe);
  testing::awaitValue(acting);
  EXPECT_EQ(statusOf(u"s-6"_s), SessionStatus::kAttended);
  // One notice shows that the action ran once after the wait, and the scope it used is left to the
  // app.
  EXPECT_EQ(notices->shown.size(), 1);
  EXPECT_TRUE(isLiveAccountScope(kMe));
  EXPECT_EQ(globalInits, 0);
}

// The account is never opened, so the limit is cut from 30 seconds to 20 milliseconds. When it
// runs out the action is given up: no scope, no new revision and no notice.
TEST_F(NotificationTapBackgroundTest, RunningAppThatNeverOpensTheAccountGetsNothingOpened) {
  const int revision = accountScopeRevision().value();
  testing::awaitValue(notificationTapBackground({lessonActionPayload(u"s-7"_s, u"A"_s), kStartSessionAction},
                                                signedIn(kMe, std::chrono::milliseconds(20))));
  EXPECT_FALSE(liveAccountUid().has_value());
  EXPECT_EQ(accountScopeRevision().value(), revision);
  EXPECT_TRUE(notices->shown.isEmpty());
}

TEST_F(NotificationTapBackgroundTest, AnotherAccountsScopeIsLeftAlone) {
  openScope(kOther);
  // Seeded in the other account on purpose: a handler that used whatever scope is open would find
  // this lesson and mark it.
  seedLesson(u"s-3"_s);
  const int revision = accountScopeRevision().value();
  act(lessonActionPayload(u"s-3"_s, u"Algebra"_s), kStartSessionAction);
  EXPECT_TRUE(isLiveAccountScope(kOther));
  EXPECT_EQ(accountScopeRevision().value(), revision);
  EXPECT_TRUE(notices->shown.isEmpty());
  // Read through the other account's scope, which is still open, so the lesson must be unchanged
  // there.
  EXPECT_EQ(statusOf(u"s-3"_s), SessionStatus::kScheduled);
}

// Three calls with one thing wrong each: no signed-in user, an action id that is not known, and no
// payload. The scope and the lesson are in place, so nothing else holds the action back.
TEST_F(NotificationTapBackgroundTest, NothingHappensWithoutUserPayloadOrKnownAction) {
  openScope(kMe);
  seedLesson(u"s-4"_s);
  act(lessonActionPayload(u"s-4"_s, u"A"_s), kStartSessionAction, std::nullopt);
  act(lessonActionPayload(u"s-4"_s, u"A"_s), u"b1"_s);
  testing::awaitValue(notificationTapBackground({std::nullopt, kStartSessionAction}, signedIn(kMe)));
  EXPECT_TRUE(notices->shown.isEmpty());
  EXPECT_EQ(statusOf(u"s-4"_s), SessionStatus::kScheduled);
}

// No lesson s-missing was stored, so there is no status to change. The notice must still go, or it
// would stay on screen with a button that has nothing to end.
TEST_F(NotificationTapBackgroundTest, EndActionRemovesTheNoticeAlsoWhenTheStatusFails) {
  openScope(kMe);
  act(lessonActionPayload(u"s-missing"_s, u"A"_s), kEndSessionAction);
  EXPECT_TRUE(notices->cancelled.contains(startNoticeId(u"s-missing"_s)));
}

// Desktop notices with their listeners, as the desktop service reports taps.
class TapReportingNotifications final : public LocalNotifications {
public:
  QFuture<void> initialize() override { return QtFuture::makeReadyFuture(); }
  QFuture<bool> requestPermissions() override { return QtFuture::makeReadyFuture(true); }
  void show(const LocalNotification& n) override { shown.append(n); }
  void schedule(const LocalNotification&, const QDateTime&) override {}
  void cancel(int) override {}
  void cancelAll() override {}
  QList<PendingNotification> pending() const override { return {}; }
  Subscription listenTaps(TapListener) override { return {}; }
  Subscription listenActions(ActionListener listener) override {
    // Kept until the returned subscription ends, which clears it through a pointer to this object.
    listener_ = std::move(listener);
    return Subscription([this] { listener_ = nullptr; });
  }
  void tap(int id, const QString& payload, const QString& action = {}) {
    // Calls the listener directly, and does nothing once the subscription has ended.
    if (listener_) listener_(id, payload, action);
  }
  QList<LocalNotification> shown;

private:
  ActionListener listener_;
};

// One listener serves two receivers: a tap with a target payload goes to the coordinator, and one
// with the start action goes to the background handler.
TEST_F(NotificationTapBackgroundTest, LocalTapsReachTheCoordinatorAndStartActionsTheirHandler) {
  openScope(kMe);
  seedLesson(u"s-5"_s);
  testing::CoordinatorRig rig;
  rig.coordinator.attachNavigator(rig.navigator);
  TapReportingNotifications desktop;
  {
    Subscription listening = listenLocalNotificationTaps(desktop, rig.coordinator, signedIn(kMe));
    desktop.tap(3, NotificationTarget{NotificationTargetType::finance}.toPayload());
    desktop.tap(4, lessonActionPayload(u"s-5"_s, u"Algebra"_s), kStartSessionAction);
    // Both kinds of work finish here, while the subscription is still alive. The end of the block
    // then ends it.
    testing::processEvents(5);
  }
  // Comes after the subscription has ended, so /reports must not appear among the pages opened.
  desktop.tap(5, NotificationTarget{NotificationTargetType::reports}.toPayload());
  testing::processEvents(5);
  EXPECT_EQ(rig.navigator->went, QStringList{u"/finance"_s});
  EXPECT_EQ(statusOf(u"s-5"_s), SessionStatus::kAttended);
  // The start notice is shown through the installed platform service, not through the object that
  // reported the tap.
  EXPECT_EQ(notices->shown.size(), 1);
}

}  // namespace
}  // namespace quorvi
