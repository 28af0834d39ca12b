/*
 * Runs the startup initializer against recording callbacks, a fake identity and a hand-moved
 * clock, and checks the route it ends with and the steps it took. services() wires the callbacks
 * to the fixture, where each appends its name to `calls`. run() drives initialize() to its end by
 * alternating event processing with a jump in time. Tests set the fixture's fields first, run, and
 * then compare `calls` or the log; where a second phase matters, they clear `calls` in between.
 */
#include "core/startup/quorvi_startup_initializer.h"

#include "core/platform/background_worker.h"
#include "core/platform/future_support.h"
#include "core/platform/hosted_backend.h"
#include "fake_identity_service.h"
#include "manual_delay_scheduler.h"
#include "test_support.h"

#include <QSettings>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::FakeIdentityService;
using testing::ManualDelayScheduler;
using testing::LogCapture;
using testing::processEvents;

// Member order matters here: `dir` comes before `store`, whose path lies in it, so the settings
// object is also destroyed before the directory.
class QuorviStartupInitializerTest : public ::testing::Test {
protected:
  QuorviStartupInitializerTest()
      : store(dir.filePath("settings.ini"), QSettings::IniFormat),
        identity(std::make_shared<FakeIdentityService>()),
        backend(std::make_shared<HostedBackend>()) {
    // With onboarding marked as done, the outcome depends on the user: /login without one and
    // /dashboard with one.
    store.setValue("hasCompletedOnboarding", true);
  }

  /// Services that record each call in `calls`.
  StartupServices services() {
    // Most callbacks capture the fixture, so an initializer must not outlive it; the tests keep
    // theirs as a local variable. Flags such as failPreferences are read when the callback runs,
    // so a test can change them between two runs of the same initializer.
    StartupServices s;
    s.openSettingsStore = [this] {
      calls << "openSettingsStore";
      return QtFuture::makeReadyFuture(&store);
    };
    s.identity = identity;
    s.loadTimeZones = [this] {
      calls << "loadTimeZones";
      return QtFuture::makeReadyFuture();
    };
    s.backend = backend;
    s.installCrashReporting = [this] { calls << "installCrashReporting"; };
    s.resetDependencies = [this] {
      calls << "resetDependencies";
      return QtFuture::makeReadyFuture();
    };
    s.initDependencies = [this](QSettings&) {
      calls << "initDependencies";
      // This step fails by throwing directly, while loadAppPreferences fails through its returned
      // future. Between them the tests cover both ways an error can reach the initializer.
      if (failInitDependencies) throw std::runtime_error("registration failed");
    };
    s.initializeUserScope = [this](const QString& uid) {
      calls << "initializeUserScope:" + uid;
      return QtFuture::makeReadyFuture();
    };
    s.startAuthenticatedWorkspaceServices = [this] { calls << "startAuthenticatedWorkspaceServices"; };
    s.loadAppPreferences = [this](QSettings&) -> QFuture<void> {
      calls << "loadAppPreferences";
      if (failPreferences) return exceptionalFuture<void>(std::runtime_error("preferences unreadable"));
      return QtFuture::makeReadyFuture();
    };
    // Both answers are fixed to true, which sends a signed-in user to /dashboard. The other routes
    // are covered by StartupDestinationTest.
    s.userDatabaseExists = [](const QString&) { return true; };
    s.hasProfile = [](QSettings&) { return true; };
    s.buildRouter = [this](const QString& d) { calls << "buildRouter:" + d; };
    s.captureNotificationLaunch = [this] { calls << "captureNotificationLaunch"; };
    s.prefetchTodaySessions = [this] {
      calls << "prefetchTodaySessions";
      return QtFuture::makeReadyFuture();
    };
    // An empty optional means that the database opens; a text is the failure, which ends up as the
    // extra of the recovery route.
    s.checkUserDatabaseOpens = [this] { return databaseFailure; };
    s.navigate = [this](const QString& path, const QVariant& extra) {
      calls << "navigate:" + path + ":" + extra.toString();
    };
    s.ensureTrackingConsent = [this] {
      calls << "ensureTrackingConsent";
      return QtFuture::makeReadyFuture(true);
    };
    s.requestNotificationPermissions = [this] {
      calls << "requestNotificationPermissions";
      return QtFuture::makeReadyFuture();
    };
    s.initBackgroundWorker = [this] { return worker.init(); };
    s.registerPeriodicScan = [this] { return worker.registerPeriodicScan(); };
    s.delay = time.scheduler();
    return s;
  }

  /// Runs initialize() to its end; the destination, or the error text.
  QString run(QuorviStartupInitializer& initializer) {
    // Events are processed before time moves so that the sign-in wait is already registered. A
    // timer created after the jump would count from the new time and not be due. The second round
    // of events lets the remaining steps finish.
    auto future = initializer.initialize();
    processEvents(10);
    time.advance(6s);  // the longest wait for a sign-in event
    processEvents(10);
    if (!future.isFinished()) return "<unfinished>";
    // The exception is looked at before result(), which would rethrow it. A test thus compares one
    // string, such as "error: registration failed", in place of a route.
    if (auto e = futureException(future)) return "error: " + describeException(e);
    return future.result();
  }

  testing::TempDir dir;
  QSettings store;
  std::shared_ptr<FakeIdentityService> identity;
  std::shared_ptr<HostedBackend> backend;
  BackgroundWorker worker;
  ManualDelayScheduler time;
  QStringList calls;
  bool failInitDependencies = false;
  bool failPreferences = false;
  std::optional<QString> databaseFailure;
};

// ElementsAre compares the complete list, so an extra, missing or moved step fails the test. A
// first run therefore must not call resetDependencies, nor anything that belongs to the time after
// launch, such as ensureTrackingConsent.
TEST_F(QuorviStartupInitializerTest, RunsTheStepsInOrder) {
  identity->user = FakeIdentityService::userWithUid("u1");
  QuorviStartupInitializer initializer(services());

  EXPECT_EQ(run(initializer), "/dashboard");
  EXPECT_THAT(calls, ElementsAre("openSettingsStore", "loadTimeZones", "installCrashReporting", "loadAppPreferences",
                                 "initDependencies", "initializeUserScope:u1", "buildRouter:/dashboard",
                                 "captureNotificationLaunch", "prefetchTodaySessions"));
  EXPECT_EQ(identity->initializeCalls, 1);
  EXPECT_TRUE(initializer.backendClientInitialized());
  EXPECT_TRUE(initializer.dependenciesReady());
  EXPECT_TRUE(backend->isInitialized());
}

// Both runs use the same initializer, because what has succeeded is remembered in it.
TEST_F(QuorviStartupInitializerTest, RetryAfterAnErrorSkipsWhatAlreadySucceeded) {
  failPreferences = true;
  QuorviStartupInitializer initializer(services());
  EXPECT_EQ(run(initializer), "error: preferences unreadable");
  EXPECT_TRUE(initializer.backendClientInitialized());
  // Registration is complete although the preferences failed, so the failure of one step does not
  // undo or prevent the other.
  EXPECT_TRUE(initializer.dependenciesReady());

  failPreferences = false;
  // Clearing the list makes the checks below speak of the second run alone.
  calls.clear();
  EXPECT_EQ(run(initializer), "/login");
  EXPECT_FALSE(calls.contains("initDependencies"));
  EXPECT_FALSE(calls.contains("resetDependencies"));
}

// A throw in the middle of registration leaves it started but not ready. That pair of flags
// differs from the previous test, where registration had finished before the retry.
TEST_F(QuorviStartupInitializerTest, HalfFinishedRegistrationIsResetBeforeTheNextTry) {
  failInitDependencies = true;
  QuorviStartupInitializer initializer(services());
  EXPECT_EQ(run(initializer), "error: registration failed");
  EXPECT_TRUE(initializer.dependencySetupStarted());
  EXPECT_FALSE(initializer.dependenciesReady());

  failInitDependencies = false;
  calls.clear();
  EXPECT_EQ(run(initializer), "/login");
  EXPECT_LT(calls.indexOf("resetDependencies"), calls.indexOf("initDependencies"));
  EXPECT_TRUE(initializer.dependenciesReady());
}

// Checks both sides of the limit: at 5999 ms the future is still open, and one more millisecond
// ends the wait. With no user set, the route is then /login.
TEST_F(QuorviStartupInitializerTest, WaitsAtMostSixSecondsForTheFirstSignInEvent) {
  QuorviStartupInitializer initializer(services());
  auto future = initializer.initialize();
  processEvents(10);
  time.advance(5999ms);
  processEvents(10);
  EXPECT_FALSE(future.isFinished());

  time.advance(1ms);
  processEvents(10);
  ASSERT_TRUE(future.isFinished());
  EXPECT_EQ(future.result(), "/login");
}

// Time is never advanced here, so only the event can end the wait.
TEST_F(QuorviStartupInitializerTest, FirstSignInEventEndsTheWaitAndItsUserOpensTheScope) {
  QuorviStartupInitializer initializer(services());
  auto future = initializer.initialize();
  processEvents(10);
  // The user must be set before the event is sent, since emitAuthState() passes on whatever `user`
  // holds at that moment.
  identity->user = FakeIdentityService::userWithUid("u2");
  identity->emitAuthState();
  processEvents(10);
  ASSERT_TRUE(future.isFinished());
  EXPECT_EQ(future.result(), "/dashboard");
  EXPECT_TRUE(calls.contains("initializeUserScope:u2"));
}

TEST_F(QuorviStartupInitializerTest, AfterLaunchARecoveryRouteAndTheBackgroundWorkerFailureAreHandled) {
  identity->user = FakeIdentityService::userWithUid("u1");
  // The failure does not change the first route, which is still /dashboard below. It shows only
  // once the application is on screen.
  databaseFailure = "disk I/O error";
  QuorviStartupInitializer initializer(services());
  ASSERT_EQ(run(initializer), "/dashboard");
  // Drops the steps of the launch itself, so that what follows was caused by onApplicationShown().
  calls.clear();

  LogCapture log;
  initializer.onApplicationShown("/dashboard");
  processEvents(10);
  EXPECT_TRUE(calls.contains("navigate:/database-recovery:disk I/O error"));
  EXPECT_TRUE(calls.contains("startAuthenticatedWorkspaceServices"));
  EXPECT_LT(calls.indexOf("ensureTrackingConsent"), calls.indexOf("requestNotificationPermissions"));
  // The worker's failure is not logged before the clock moves, so its start hangs on a delay that
  // the 4 seconds below cover.
  EXPECT_FALSE(log.contains("Background worker initialization failed: "));

  time.advance(4s);
  processEvents(10);
  EXPECT_TRUE(log.contains("Background worker initialization failed: "));
}

// initialize() is not run at all; the destination passed in is what holds back the workspace
// services and the consent question, even with a user signed in.
TEST_F(QuorviStartupInitializerTest, PostLoginPageStartsTheWorkspaceServicesItself) {
  identity->user = FakeIdentityService::userWithUid("u1");
  QuorviStartupInitializer initializer(services());
  initializer.onApplicationShown("/post-login-loading");
  processEvents(10);
  EXPECT_FALSE(calls.contains("startAuthenticatedWorkspaceServices"));
  EXPECT_FALSE(calls.contains("ensureTrackingConsent"));
}

TEST_F(QuorviStartupInitializerTest, AccessTokenIsTheCurrentUsersIdTokenOrNone) {
  LogCapture log;
  auto none = QuorviStartupInitializer::accessToken(identity);
  EXPECT_EQ(none.result(), std::nullopt);

  identity->user = FakeIdentityService::userWithUid("u1");
  // A distinctive value, so that the search of the log at the end can't match by chance.
  identity->token = "eyJ-secret-id-token";
  auto token = QuorviStartupInitializer::accessToken(identity);
  token.waitForFinished();
  EXPECT_EQ(token.result(), std::optional<QString>("eyJ-secret-id-token"));
  // The log may state whether there was a user and a token, but never the token itself.
  EXPECT_TRUE(log.contains("[SupabaseAuthBridge] firebaseUser=false uidPresent=false tokenAvailable=false"));
  EXPECT_TRUE(log.contains("[SupabaseAuthBridge] firebaseUser=true uidPresent=true tokenAvailable=true"));
  EXPECT_FALSE(log.contains("eyJ-secret-id-token"));
}

}  // namespace
}  // namespace quorvi
