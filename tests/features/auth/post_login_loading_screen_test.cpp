/*
 * Drives the screen that follows a sign-in through its steps: the gateway's answer, opening the
 * user scope, the cloud lookup with a possible restore, the database probe and the final route.
 * The fixture's services are lambdas over its own fields, so a test sets a field, calls show or
 * retry, lets events run and reads the status, the event list, the settings and the routes. Time
 * limits run on a clock that the test moves by hand. One test swaps in the real cloud backup with
 * a local backend, and the last two cover the e-mail form with a scripted identity service.
 */
#include "features/auth/presentation/post_login_loading_screen.h"

#include "auth_test_support.h"
#include "backend_peer.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/services/cloud_backup_object_store.h"
#include "core/services/cloud_backup_service.h"
#include "future_test_support.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/preferences/app_preferences.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/rive/asset_bundle.h"
#include "logo_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPromise>
#include <QSettings>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace quorvi {
namespace {

using auth_testing::ManualDelays;

class ScriptedGateway final : public PostLoginAuthGateway {
public:
  QFuture<PostLoginAuthResult> prepareSignedInUser() override {
    ++calls;
    if (never) {
      // Started but never finished, so the screen waits until its own limit. The promise is kept
      // because destroying an unfinished QPromise cancels its future and finishes it.
      auto p = std::make_shared<QPromise<PostLoginAuthResult>>();
      p->start();
      keep.push_back(p);
      return p->future();
    }
    return readyFuture(result);
  }
  PostLoginAuthResult result{PostLoginAuthStatus::authenticated,
                             PostLoginUser{QStringLiteral("u1"), QStringLiteral("mona@x.io"), QStringLiteral("  ")}};
  bool never = false;
  int calls = 0;
  std::vector<std::shared_ptr<QPromise<PostLoginAuthResult>>> keep;
};

// Logs its steps into the fixture's event list, so their order can be compared with that of the
// scope and the probe.
class ScriptedCloud final : public CloudBackupRecovery {
public:
  QFuture<CloudBackupLookupResult> lookupCloudBackup(const QString&) override {
    events << QStringLiteral("lookup");
    if (never) {
      auto p = std::make_shared<QPromise<CloudBackupLookupResult>>();
      p->start();
      keep.push_back(p);
      return p->future();
    }
    return readyFuture(lookup);
  }
  QFuture<FreshInstallRecoveryResult> recoverFreshInstall(const QString&) override {
    // A restore puts the file in place, which the fixture's userDatabaseExists then reports.
    events << QStringLiteral("restore");
    *fileExists = true;
    return readyFuture(FreshInstallRecoveryResult::restored);
  }
  QFuture<void> syncPreferencesFromRestoredDb() override {
    events << QStringLiteral("copyPreferences");
    return readyFuture();
  }
  CloudBackupLookupResult lookup = CloudBackupLookupResult::notFound;
  bool never = false;
  // Both refer to fields of the fixture, which must outlive this object.
  QStringList& events;
  bool* fileExists;
  std::vector<std::shared_ptr<QPromise<CloudBackupLookupResult>>> keep;
  ScriptedCloud(QStringList& e, bool* f) : events(e), fileExists(f) {}
};

class PostLoginLoadingScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
  }
  void TearDown() override {
    // The screen goes first, while the fields that its services refer to still exist.
    screen.reset();
    ReduceMotion::setEnabled(false);
  }

  // Returns a new set on each call, but the lambdas share the fixture. A field changed after show
  // therefore takes effect at the next retry, without a new screen.
  PostLoginServices services() {
    PostLoginServices s;
    s.gateway = [this]() -> PostLoginAuthGateway& { return gateway; };
    s.initializeUserScope = [this](const QString& uid) {
      events << QStringLiteral("openScope");
      // With scopeNever the uid is not set, as the scope never finishes opening.
      if (scopeNever) {
        auto p = std::make_shared<QPromise<void>>();
        p->start();
        keepScope.push_back(p);
        return p->future();
      }
      live = uid;
      return readyFuture();
    };
    s.disposeUserScope = [this] {
      events << QStringLiteral("disposeScope");
      live.reset();
      return readyFuture();
    };
    s.userDatabaseExists = [this](const QString&) { return fileExists; };
    // An empty answer means that the database opened; a text is the reason why it did not.
    s.checkUserDatabaseOpens = [this]() -> std::optional<QString> {
      events << QStringLiteral("probe");
      fileExists = true;  // opening makes the file
      return probeFailure;
    };
    // Returned by reference, so a lookup result set between two tries is seen by the second.
    s.cloudBackup = [this]() -> CloudBackupRecovery& { return cloud; };
    s.refreshIdToken = [] { return readyFuture(); };
    s.startWorkspaceServices = [this] {
      events << QStringLiteral("startServices");
      return readyFuture();
    };
    s.liveAccountUid = [this] { return live; };
    s.settings = [this]() -> QSettings& { return settings; };
    // Stays false whatever the settings hold. The test with the real backup therefore expects
    // /teacher-setup even though is_setup_complete is true there.
    s.hasProfile = [](QSettings&) { return false; };
    s.signOut = [this] {
      events << QStringLiteral("signOut");
      return readyFuture();
    };
    s.currentUserUsesPassword = [] { return true; };
    s.currentEmail = [] { return std::optional<QString>(QStringLiteral("mona@x.io")); };
    s.resendVerification = [this](const QString& lang) {
      events << QStringLiteral("resend:") + lang;
      return readyFuture();
    };
    // Keeps the route alone and drops the second argument.
    s.navigate = [this](const QString& to, const QVariant&) { navigated << to; };
    s.log = [this](const QString& line) { lines << line; };
    // Nothing scheduled through this comes due by itself; a test has to call advance.
    s.delay = delays.scheduler();
    return s;
  }
  void show() {
    screen = std::make_unique<PostLoginLoadingScreen>(services());
    screen->resize(900, 700);
    screen->show();
    testing::processEvents(10);
  }

  testing::TempDir dir;
  // An INI file in the test's own folder, so no test sees the settings of another or of the user.
  // dir has to be declared above it.
  QSettings settings{dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
  ManualDelays delays;
  ScriptedGateway gateway;
  QStringList events;
  bool fileExists = false;
  // Takes events and fileExists by reference and address, so both are declared above it.
  ScriptedCloud cloud{events, &fileExists};
  std::optional<QString> live;
  bool scopeNever = false;
  std::vector<std::shared_ptr<QPromise<void>>> keepScope;
  std::optional<QString> probeFailure;
  QStringList navigated;
  QStringList lines;
  std::unique_ptr<PostLoginLoadingScreen> screen;
};

TEST_F(PostLoginLoadingScreenTest, TheThreeLimitsOnAControlledClock) {
  // The gateway hangs first. Each later part lets one more step pass and hangs the next: the
  // scope, then the cloud lookup.
  gateway.never = true;
  show();
  EXPECT_EQ(screen->status(), PostLoginViewStatus::loading);
  // One millisecond short of 15 s the screen still loads; the next one ends the wait.
  delays.advance(14'999);
  EXPECT_EQ(screen->status(), PostLoginViewStatus::loading);
  delays.advance(1);
  testing::processEvents();
  EXPECT_EQ(screen->status(), PostLoginViewStatus::authError);

  // With the gateway answering, the flow now reaches the scope, which hangs in its turn.
  gateway.never = false;
  scopeNever = true;
  screen->retry();
  testing::processEvents(10);
  // The 20 s count from the retry, not from the first show: the clock already stood at 15 s and
  // now goes to 34.999 s.
  delays.advance(19'999);
  EXPECT_EQ(screen->status(), PostLoginViewStatus::loading);
  delays.advance(1);
  testing::processEvents();
  EXPECT_EQ(screen->status(), PostLoginViewStatus::workspaceError);
  // The log tells this limit apart from the cloud limit below, which ends in the same status.
  EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("[PostLogin] dependencyResetFailed=")));

  scopeNever = false;
  cloud.never = true;
  screen->retry();
  testing::processEvents(10);
  // The third limit is 45 s, again tested one millisecond before and at its end.
  delays.advance(44'999);
  EXPECT_EQ(screen->status(), PostLoginViewStatus::loading);
  delays.advance(1);
  testing::processEvents();
  EXPECT_EQ(screen->status(), PostLoginViewStatus::workspaceError);
  EXPECT_FALSE(settings.contains(QStringLiteral("isLoggedIn"))) << "only a ready recovery marks the sign-in";
  EXPECT_TRUE(navigated.isEmpty());
}

TEST_F(PostLoginLoadingScreenTest, SignedInOnlyAfterReadyWithTheEmailsLocalPartAsName) {
  // The lookup itself answers at once, so the status below comes from its result and not from the
  // 45 s limit.
  cloud.lookup = CloudBackupLookupResult::networkUnavailable;
  show();
  // Five steps of 2 s move the clock by 10 s in all, less than any of the three limits tested
  // above.
  for (int i = 0; i < 5; ++i) delays.advance(2000);
  testing::processEvents();
  EXPECT_EQ(screen->status(), PostLoginViewStatus::networkError);
  EXPECT_FALSE(settings.contains(QStringLiteral("isLoggedIn")));

  // No copy in the cloud is a valid answer, unlike no network, so this try may go on to the end.
  cloud.lookup = CloudBackupLookupResult::notFound;
  screen->retry();
  testing::processEvents(10);
  EXPECT_TRUE(settings.value(QStringLiteral("isLoggedIn")).toBool());
  EXPECT_EQ(settings.value(QStringLiteral("teacher_name")).toString(), QStringLiteral("mona"));
  // The whole list is compared, so the failed first try must not have navigated.
  EXPECT_EQ(navigated, QStringList{QStringLiteral("/teacher-setup")});
}

TEST_F(PostLoginLoadingScreenTest, ANewDeviceWithACloudCopyRestoresBeforeAnythingOpensTheDatabase) {
  // fileExists is still false here, which together with this result makes the case of a new
  // device.
  cloud.lookup = CloudBackupLookupResult::found;
  show();
  testing::processEvents(10);
  ASSERT_EQ(navigated, QStringList{QStringLiteral("/teacher-setup")});
  const qsizetype restore = events.indexOf(QStringLiteral("restore"));
  const qsizetype probe = events.indexOf(QStringLiteral("probe"));
  // indexOf gives -1 for a missing event, which would pass the comparison below, so both must be
  // there first.
  ASSERT_GE(restore, 0);
  ASSERT_GE(probe, 0);
  EXPECT_LT(restore, probe) << events.join(u',').toStdString();
  EXPECT_LT(events.indexOf(QStringLiteral("openScope")), restore);

  // With a file already there the probe runs before the recovery, and a
  // broken database goes to the recovery screen without marking the sign-in.
  navigated.clear();
  // The first run left its events and its sign-in mark behind; without clearing them the checks
  // for absence below would fail.
  events.clear();
  settings.clear();
  fileExists = true;
  probeFailure = QStringLiteral("disk I/O error");
  screen->retry();
  testing::processEvents(10);
  EXPECT_EQ(navigated, QStringList{QStringLiteral("/database-recovery")});
  // The failed probe ends the flow before the cloud is asked.
  EXPECT_FALSE(events.contains(QStringLiteral("lookup")));
  EXPECT_FALSE(settings.contains(QStringLiteral("isLoggedIn")));
}

// The real cloud backup on the backend peer: the first device's upload is
// recovered on this one before anything opens the account's database.
TEST_F(PostLoginLoadingScreenTest, TheRealCloudBackupRestoresTheCopyBeforeTheDatabaseOpens) {
  using namespace std::chrono_literals;
  testing::BackendPeer peer;
  // The uid matches the one in the gateway's answer, so both devices work on the same account.
  const QString token = peer.addAccount({"u1", "mona@x.io", true});
  HttpHostedBackendClient client(peer.url(), peer.anonKey(), testing::peerTokenProvider(token), 15s);
  auto store = std::make_shared<SupabaseCloudBackupObjectStore>(client);
  // Makes one device: its own folders and preferences, but the same store and uid as the other.
  // That way the copy can travel only through the backend.
  const auto cloudOn = [&](const QString& name, QSettings& prefs) {
    const QString docs = dir.filePath(name + QStringLiteral("/docs"));
    // The folder must exist before SQLite can create a file in it.
    QDir().mkpath(docs);
    CloudBackupService::Dependencies deps;
    deps.settings = &prefs;
    deps.store = store;
    deps.currentUid = [] { return std::optional<QString>(QStringLiteral("u1")); };
    deps.databaseFile = [docs] { return docs + QStringLiteral("/tavrin_u1.sqlite"); };
    deps.documentsFolder = [docs] { return docs; };
    deps.temporaryFolder = [this, name] { return dir.filePath(name + QStringLiteral("/tmp")); };
    deps.delay = delays.scheduler();
    return std::make_unique<CloudBackupService>(std::move(deps));
  };
  QSettings firstPrefs(dir.filePath(QStringLiteral("first.ini")), QSettings::IniFormat);
  auto first = cloudOn(QStringLiteral("first"), firstPrefs);
  const QString firstDb = dir.filePath(QStringLiteral("first/docs/tavrin_u1.sqlite"));
  {
    // The inner block closes the connection before the backup is uploaded.
    SQLite::Database db(firstDb.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
      db.exec(std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, v TEXT)");
    }
    db.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
    db.exec("INSERT INTO teachers VALUES ('1', 'Mona')");
    // Four rows, the number that the probe must find on the other device.
    db.exec("INSERT INTO students (v) VALUES ('a'), ('b'), ('c'), ('d')");
    db.exec("PRAGMA user_version = 67");
  }
  first->markCloudBaselineResolved();
  ASSERT_EQ(testing::awaitValue(first->uploadBackup()), CloudUploadOutcome::uploaded);

  // Uses the fixture's settings, the same ones the screen writes, so the restored flags can be
  // read there.
  auto here = cloudOn(QStringLiteral("here"), settings);
  const QString hereDb = dir.filePath(QStringLiteral("here/docs/tavrin_u1.sqlite"));
  // Stays at -1 if the probe never runs, becomes 0 for a database without the table and 4 for the
  // recovered copy.
  int studentsAtProbe = -1;
  // Starts from the fixture's services and replaces the three that touch the database or the
  // cloud; the gateway and the scope stay scripted.
  PostLoginServices s = services();
  s.cloudBackup = [&]() -> CloudBackupRecovery& { return *here; };
  s.userDatabaseExists = [&](const QString&) { return QFileInfo::exists(hereDb); };
  s.checkUserDatabaseOpens = [&]() -> std::optional<QString> {
    events << QStringLiteral("probe");
    // Opens with the create flag, so a missing file becomes an empty database instead of an error.
    // The look into sqlite_master then avoids counting in a table that is not there.
    SQLite::Database db(hereDb.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    studentsAtProbe = db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE name = 'students'").getInt() == 1
                          ? db.execAndGet("SELECT COUNT(*) FROM students").getInt()
                          : 0;
    return std::nullopt;
  };
  screen = std::make_unique<PostLoginLoadingScreen>(s);
  screen->show();
  // Real time, since the requests go through a real HTTP client. The manual clock is not moved in
  // this test, so the screen's own limits cannot end the wait.
  QElapsedTimer waited;
  waited.start();
  while (navigated.isEmpty() && waited.elapsed() < 10'000) testing::processEvents(10);
  ASSERT_EQ(navigated, QStringList{QStringLiteral("/teacher-setup")});
  EXPECT_EQ(studentsAtProbe, 4) << "the probe opened the recovered copy";
  // Equal first and last positions mean that the probe ran no more than once.
  EXPECT_EQ(events.indexOf(QStringLiteral("probe")), events.lastIndexOf(QStringLiteral("probe")));
  EXPECT_EQ(here->syncStatus.value(), SyncStatus::synced);
  // The first device uploaded once, and this one takes over that revision as its baseline.
  EXPECT_EQ(settings.value(here->baselineRevisionKey()).toLongLong(), 1);
  EXPECT_TRUE(settings.value(QStringLiteral("is_setup_complete")).toBool()) << "the restored profile's flags";
}

TEST_F(PostLoginLoadingScreenTest, UnverifiedEmailOffersResendAndChangeAccountSignsOut) {
  // The result carries no user, so the address in the message has to come from currentEmail.
  gateway.result = PostLoginAuthResult{PostLoginAuthStatus::unverifiedEmail, std::nullopt};
  show();
  ASSERT_EQ(screen->status(), PostLoginViewStatus::unverifiedEmail);
  // These checks guard the pointers that are used below.
  ASSERT_NE(screen->statusView(), nullptr);
  ASSERT_NE(screen->statusView()->resendButton(), nullptr);
  EXPECT_TRUE(screen->statusView()->message()->text().contains(QStringLiteral("mona@x.io")));
  screen->statusView()->resendButton()->click();
  testing::processEvents();
  // The test sets no language, so either one is accepted.
  EXPECT_TRUE(events.contains(QStringLiteral("resend:ar")) || events.contains(QStringLiteral("resend:en")));
  screen->statusView()->changeAccountButton()->click();
  testing::processEvents(10);
  // The last two events in this order: the scope is closed before the sign-out, and nothing
  // follows.
  EXPECT_EQ(events.mid(events.size() - 2), (QStringList{QStringLiteral("disposeScope"), QStringLiteral("signOut")}));
  EXPECT_EQ(navigated, QStringList{QStringLiteral("/login")});
}

TEST_F(PostLoginLoadingScreenTest, TheLogoIs150WideUnderTheShimmerElseTheBrandWord) {
  // Draws the logo widget alone into an image, without showing the screen. A missing widget gives
  // a null image after the failed check.
  const auto drawLogo = [this] {
    screen = std::make_unique<PostLoginLoadingScreen>(services());
    auto* logo = screen->findChild<QWidget*>(QStringLiteral("post-login-logo"));
    EXPECT_NE(logo, nullptr);
    if (logo == nullptr) return QImage();
    QImage image(logo->size(), QImage::Format_ARGB32);
    // Starts transparent so that the alpha of the result is the drawn shape alone.
    image.fill(Qt::transparent);
    // Without the window background flag the widget's background is not painted, which would
    // otherwise fill the image.
    logo->render(&image, {}, {}, QWidget::DrawChildren);
    screen.reset();
    return image;
  };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QLocale::English), dark));
    // Loaded while the bundle is still there; the comparison without the bundle reuses it.
    const QImage file(AssetBundle::filePath(dark ? QStringLiteral("assets/images/logo_dark.png")
                                                : QStringLiteral("assets/images/logo.png")));
    ASSERT_FALSE(file.isNull()) << "the logo is in the bundle";
    const QImage with = drawLogo();
    EXPECT_EQ(with.size(), QSize(150, 150)) << "150 wide, in the file's proportion";
    EXPECT_LT(testing::inkMismatch(with, with.rect(), file.scaledToWidth(150, Qt::SmoothTransformation)), 0.02)
        << "the drawn shape is the logo's";
    // The shape shows the primary, not the file's own ink (dark blue in the
    // dark theme would hardly show).
    const QColor primary = AppTheme::current().scheme.primary;
    const QColor ink = with.pixelColor(34, 56);  // on the cap's board
    // A half-transparent edge pixel would not give a reliable colour, so the point must be fully
    // covered.
    ASSERT_EQ(ink.alpha(), 255);
    // The bounds are one-sided with a slack of 2: a lighter pixel passes, and one more than 2
    // below the primary in blue or red fails.
    EXPECT_GE(ink.blue(), primary.blue() - 2);
    EXPECT_GE(ink.red(), primary.red() - 2);

    // Lasts until the end of this round, so the next theme finds the logo file again.
    testing::WithoutAssetBundle missing;
    const QImage without = drawLogo();
    EXPECT_EQ(without.size(), QSize(150, 96));
    // The limits lie apart on purpose: below 0.02 is the logo, above 0.1 is something else.
    EXPECT_GT(testing::inkMismatch(without, without.rect(), file.scaledToWidth(150, Qt::SmoothTransformation)), 0.1)
        << "the brand word stands in";
    EXPECT_NE(with, without);
  }
  // Sets the theme back for the tests that follow in the same process.
  ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QLocale::Arabic), false));
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

TEST(EmailAuthScreenTest, EmailPatternAndValidationBeforeAnyCall) {
  // Blanks around the address are accepted but not inside it; there must be one @ with text before
  // it and a dot in the part after it.
  const std::vector<std::pair<const char*, bool>> addresses{
      {"a@b.c", true},   {"  a@b.c  ", true}, {"a@b", false},   {"a b@c.d", false},
      {"@b.c", false},   {"a@@b.c", false},   {"a@b@c.d", false}, {"", false},
  };
  for (const auto& [text, valid] : addresses) {
    EXPECT_EQ(EmailAuthScreen::isValidEmail(QString::fromLatin1(text)), valid) << text;
  }
  // Declared before the screen because the factory hands out services that refer to it.
  auth_testing::ScriptedIdentity identity;
  EmailAuthScreen::Dependencies d;
  d.makeService = [&identity] { return std::make_unique<EmailAuthService>(identity, EmailAuthService::GoogleReauth{}); };
  EmailAuthScreen screen(false, d);
  // A valid address, so the empty password is what stops this submit.
  screen.emailField()->edit()->setText(QStringLiteral("a@b.co"));
  screen.submit();
  EXPECT_FALSE(screen.passwordField()->error().isEmpty()) << "an empty password is refused here";
  EXPECT_TRUE(identity.calls.isEmpty());
  // Switches from sign-in to sign-up, which the name and confirm fields below belong to.
  screen.toggleMode();
  EXPECT_TRUE(screen.passwordField()->error().isEmpty()) << "switching clears the messages";
  screen.nameField()->edit()->setText(QStringLiteral("Mona"));
  screen.passwordField()->edit()->setText(QStringLiteral("12345678"));
  // One character short of the password, which itself has the required eight, so the mismatch is
  // what gets refused.
  screen.confirmField()->edit()->setText(QStringLiteral("1234567"));
  screen.submit();
  EXPECT_FALSE(screen.confirmField()->error().isEmpty());
  EXPECT_TRUE(identity.calls.isEmpty());
}

TEST(EmailAuthScreenTest, ASignUpWhoseMailFailedStillGoesOn) {
  auth_testing::ScriptedIdentity identity;
  // Creating the account still succeeds; only the verification mail after it fails.
  identity.verifyError = QStringLiteral("too-many-requests");
  QStringList navigated;
  EmailAuthScreen::Dependencies d;
  d.navigate = [&navigated](const QString& to) { navigated << to; };
  d.makeService = [&identity] { return std::make_unique<EmailAuthService>(identity, EmailAuthService::GoogleReauth{}); };
  EmailAuthScreen screen(true, d);
  screen.nameField()->edit()->setText(QStringLiteral("Mona"));
  screen.emailField()->edit()->setText(QStringLiteral("mona@x.io"));
  screen.passwordField()->edit()->setText(QStringLiteral("long-secret"));
  screen.confirmField()->edit()->setText(QStringLiteral("long-secret"));
  screen.submit();
  // The answers arrive through futures, so the event loop has to run before the result can be
  // read.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isSubmitting(); }, 10000)) << "the sign-up never ended";
  EXPECT_EQ(navigated, QStringList{QStringLiteral("/post-login-loading")}) << "the post-login page offers the resend";

  // A refused sign-up stays.
  auth_testing::ScriptedIdentity taken;
  taken.createError = QStringLiteral("email-already-in-use");
  // The second screen writes into the same list through the unchanged navigate, so the first route
  // must go.
  navigated.clear();
  // Only the factory changes; d is passed again with the rest as it was.
  d.makeService = [&taken] { return std::make_unique<EmailAuthService>(taken, EmailAuthService::GoogleReauth{}); };
  EmailAuthScreen again(true, d);
  again.nameField()->edit()->setText(QStringLiteral("Mona"));
  again.emailField()->edit()->setText(QStringLiteral("mona@x.io"));
  again.passwordField()->edit()->setText(QStringLiteral("long-secret"));
  again.confirmField()->edit()->setText(QStringLiteral("long-secret"));
  again.submit();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !again.isSubmitting(); }, 10000)) << "the refused sign-up never ended";
  // Read after the submit has ended, so an empty list means that it did not navigate, not that it
  // is still running.
  EXPECT_TRUE(navigated.isEmpty());
}

}  // namespace
}  // namespace quorvi
