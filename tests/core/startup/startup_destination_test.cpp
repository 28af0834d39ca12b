/*
 * Checks which route a launch leads to, given the onboarding flag, the user, the account database,
 * the workspace and the stored profile flags. Each table row describes one such start; the test
 * builds it with real settings and a real database file in a temporary directory, runs
 * initialize() and compares the route. A separate test covers the account probe by itself,
 * including what it stores and how it treats errors.
 */
#include "core/startup/quorvi_startup_initializer.h"

#include "core/database/app_database.h"
#include "core/platform/app_directories.h"
#include "core/platform/future_support.h"
#include "core/platform/hosted_backend.h"
#include "core/startup/existing_account_probe.h"
#include "fake_identity_service.h"
#include "manual_delay_scheduler.h"
#include "test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::FakeIdentityService;

/// The account database a case starts with.
enum class Database { none, defaultTeacher, namedTeacher, shortName, noNameDeletedStudent, noNameGroup, noNameEmpty };

// One row of the table. An empty `workspace` means that there is no workspace context, which
// differs from a context whose flags are false.
struct DestinationCase {
  const char* name;
  bool onboardingDone;
  bool signedIn;
  Database database;
  std::optional<StartupWorkspaceContext> workspace;
  bool profileFlags;  // has_setup_profile and is_setup_complete in the settings
  const char* expected;
};

// Brings a newly opened database into the wanted state. The updates have no WHERE clause, so they
// rename whatever teachers the new database contains; defaultTeacher leaves them as they were
// created.
void prepare(AppDatabase& db, Database kind) {
  auto& c = db.connection();
  c.ensureOpen();
  switch (kind) {
    case Database::none:
    case Database::defaultTeacher:
      return;
    case Database::namedTeacher:
      c.execute("UPDATE teachers SET name = 'Mona Adel'");
      return;
    case Database::shortName:
      // The leading space matters: the text has two characters but only one that counts, and the
      // expected route is still /teacher-setup.
      c.execute("UPDATE teachers SET name = ' A'");
      return;
    case Database::noNameDeletedStudent:
      c.execute("UPDATE teachers SET name = '  '");
      // The student is marked as deleted, yet the expected route is /dashboard: a deleted student
      // is still evidence of an account in use.
      c.execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('s1', '1', 'Salma', 1)");
      return;
    case Database::noNameGroup:
      c.execute("UPDATE teachers SET name = '  '");
      c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Group A')");
      return;
    case Database::noNameEmpty:
      c.execute("UPDATE teachers SET name = '  '");
      return;
  }
}

class StartupDestinationTest : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(StartupDestinationTest, FirstRoute) {
  const DestinationCase& c = GetParam();
  testing::TempDir dir;
  // Set before the database is opened, and declared earlier so that it is still in place when the
  // database is destroyed.
  ScopedDocumentsPath documents(dir.path());
  QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
  if (c.onboardingDone) store.setValue("hasCompletedOnboarding", true);
  if (c.profileFlags) {
    store.setValue(ExistingAccountProbe::kHasSetupProfileKey, true);
    store.setValue(ExistingAccountProbe::kIsSetupCompleteKey, true);
  }
  auto identity = std::make_shared<FakeIdentityService>();
  // The uid has to match the one passed to AppDatabase::forUser() below, or the signed-in user
  // would have no database.
  if (c.signedIn) identity->user = FakeIdentityService::userWithUid("teacher1");

  std::unique_ptr<AppDatabase> db;
  if (c.database != Database::none) {
    db = AppDatabase::forUser("teacher1");
    prepare(*db, c.database);
  }

  // Only the callbacks that matter to the route are assigned. Those capturing by reference use
  // locals declared before the initializer, which therefore outlive it.
  StartupServices s;
  s.openSettingsStore = [&] { return QtFuture::makeReadyFuture(&store); };
  s.identity = identity;
  s.backend = std::make_shared<HostedBackend>();
  s.userDatabaseExists = [](const QString& uid) { return userDatabaseExists(uid); };
  s.workspaceContext = [&] { return c.workspace; };
  s.hasProfile = [&](QSettings& settings) {
    // The probe receives a getter, which gives null when the case has no database.
    return ExistingAccountProbe::hasProfile(settings, [&] { return db.get(); });
  };
  testing::ManualDelayScheduler time;
  s.delay = time.scheduler();
  QuorviStartupInitializer initializer(std::move(s));

  auto future = initializer.initialize();
  testing::processEvents(10);
  // This ends the wait for a sign-in event in the case without a user.
  time.advance(std::chrono::seconds(6));  // nobody signs in meanwhile
  testing::processEvents(10);
  ASSERT_TRUE(future.isFinished());
  // Checked before result(), which would rethrow the exception and hide the description printed
  // here.
  ASSERT_EQ(futureException(future), nullptr) << describeException(futureException(future)).toStdString();
  EXPECT_EQ(future.result(), QString::fromLatin1(c.expected));
}

// The first flag false leads to /workspace/team. With it true, the second decides for an account
// without a profile: true gives /dashboard, false /teacher-setup.
const StartupWorkspaceContext kPending{false, false};
const StartupWorkspaceContext kActiveAssistant{true, true};
const StartupWorkspaceContext kActiveOwner{true, false};

// Several rows set inputs that compete, and so fix which rule wins. Unfinished onboarding beats a
// signed-in user with profile flags, a missing database file beats the flags, and an inactive
// membership beats them too. Names become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, StartupDestinationTest,
    ::testing::Values(
        DestinationCase{"OnboardingNotDoneEvenWhenSignedIn", false, true, Database::defaultTeacher, {}, true,
                        "/onboarding"},
        DestinationCase{"NoSignedInUser", true, false, Database::none, {}, false, "/login"},
        DestinationCase{"MissingDatabaseFileDespiteProfileFlags", true, true, Database::none, {}, true,
                        "/post-login-loading"},
        DestinationCase{"WorkspaceMemberNotActive", true, true, Database::defaultTeacher, kPending, true,
                        "/workspace/team"},
        DestinationCase{"ActiveAssistantWithoutProfile", true, true, Database::noNameEmpty, kActiveAssistant,
                        false, "/dashboard"},
        DestinationCase{"ActiveOwnerWithoutProfile", true, true, Database::noNameEmpty, kActiveOwner, false,
                        "/teacher-setup"},
        DestinationCase{"ProfileFlagsSet", true, true, Database::noNameEmpty, {}, true, "/dashboard"},
        DestinationCase{"TeacherNamed", true, true, Database::namedTeacher, {}, false, "/dashboard"},
        DestinationCase{"OnlyThePlaceholderTeacherOfANewDatabase", true, true, Database::defaultTeacher, {}, false,
                        "/teacher-setup"},
        DestinationCase{"OneCharacterNameNoStudentsNoGroups", true, true, Database::shortName, {}, false,
                        "/teacher-setup"},
        DestinationCase{"NoNameButOneDeletedStudent", true, true, Database::noNameDeletedStudent, {}, false,
                        "/dashboard"},
        DestinationCase{"NoNameButOneGroup", true, true, Database::noNameGroup, {}, false, "/dashboard"}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters: the null getter is tried first, while the store is still empty, and the
// successful probe then writes both keys.
TEST(ExistingAccountProbeTest, FoundProfileIsStoredAndErrorsGiveFalse) {
  testing::TempDir dir;
  ScopedDocumentsPath documents(dir.path());
  QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
  auto db = AppDatabase::forUser("teacher1");
  db->connection().ensureOpen();
  db->connection().execute("UPDATE teachers SET name = 'Mona Adel'");

  EXPECT_FALSE(ExistingAccountProbe::hasProfile(store, [] { return nullptr; }));
  EXPECT_TRUE(ExistingAccountProbe::hasProfile(store, [&] { return db.get(); }));
  EXPECT_TRUE(store.value(ExistingAccountProbe::kHasSetupProfileKey).toBool());
  EXPECT_TRUE(store.value(ExistingAccountProbe::kIsSetupCompleteKey).toBool());

  // A second store is needed because the first now holds the profile flags, which are enough for a
  // positive answer without any data in the database.
  QSettings fresh(dir.filePath("fresh.ini"), QSettings::IniFormat);
  // The getter still returns an object, but a closed one. The probe answers false and writes
  // nothing, so a failed lookup is not remembered.
  db->close();
  EXPECT_FALSE(ExistingAccountProbe::hasProfile(fresh, [&] { return db.get(); }));
  EXPECT_FALSE(fresh.contains(ExistingAccountProbe::kHasSetupProfileKey));
}

}  // namespace
}  // namespace quorvi
