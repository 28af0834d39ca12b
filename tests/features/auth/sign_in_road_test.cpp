// The road a teacher walks on this machine, through the real router, the
// real screens and the local identity service: e-mail sign-up, the
// post-login preparation, sign-out, a wrong password, and sign-in again.

#include "app/routed_application.h"
#include "core/database/app_database_file.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/local_identity_service.h"
#include "core/platform/platform_services.h"
#include "core/preferences/app_preferences.h"
#include "core/router/app_router.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/auth_provider_button.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/auth/presentation/login_actions_section.h"
#include "features/auth/presentation/login_screen.h"
#include "features/settings/presentation/logout_button.h"
#include "test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Sets locale, layout direction and theme as one step. The locale goes first because the theme is
// built from localeNotifier().value(); applied earlier, it would carry the previous language. Only
// "ar" turns the layout right to left.
void useRoadLanguage(const char* lang) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
}

/// Runs the event loop until `done` holds, at most 10 s; each look follows
/// the events queued so far and those they queued in turn.
bool waitUntil(const std::function<bool()>& done) {
  // A condition that already holds returns here without running the event loop.
  if (done()) return true;
  return QTest::qWaitFor(
      [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
      },
      10000);
}

// Returns null both when there is no top page and when the top page is of another type, so the
// same call serves as a wait condition and as a getter. The router's pages are not owned by the
// caller.
template <class T>
T* topPageAs(AppRouter& router) {
  return qobject_cast<T*>(router.topPage());
}

// The name and the repeated password are filled only in sign-up mode, so sign-in callers pass an
// empty name. The click only starts the attempt; callers must wait for its outcome.
void fillAndSubmit(EmailAuthScreen& screen, const QString& name, const QString& email, const QString& password) {
  if (screen.isSignUp()) screen.nameField()->edit()->setText(name);
  screen.emailField()->edit()->setText(email);
  screen.passwordField()->edit()->setText(password);
  if (screen.isSignUp()) screen.confirmField()->edit()->setText(password);
  QTest::mouseClick(screen.submitButton(), Qt::LeftButton);
}

// An empty string stands for no notice, which lets a wait poll this without a null check.
QString currentSnackMessage(QWidget* window) {
  AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
  return notice ? notice->message() : QString();
}

// The steps depend on their order: the account made first is the one refused with a wrong password
// and then signed in to at the end, where its uid must be the same.
TEST(SignInRoadTest, SignUpSignOutWrongPasswordAndSignInAgain) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  useRoadLanguage("en");
  testing::TempDir dir;
  // The redirect is set before the services are installed and has to be cleared at the end, since
  // the temporary directory goes away with this test.
  AppDirectories::setDocumentsPathOverride(dir.path());
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  settings.setValue(QStringLiteral("hasCompletedOnboarding"), true);
  auto identity = std::make_shared<LocalIdentityService>(dir.filePath(QStringLiteral("accounts.json")), 1000);
  PlatformServices services;
  services.identity = identity;
  installPlatformServices(services);
  // The capture calls initializeApp once and keeps its future, so each look only asks whether it
  // has finished. Calling it in the lambda's body would start the initialization again on each
  // look.
  ASSERT_TRUE(waitUntil([f = identity->initializeApp({})] { return f.isFinished(); }));
  hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
  // A QSettings cannot be copied, so the dependencies work on this very object. That is why the
  // later checks can read what the app wrote, and why it must live until resetDependencies has
  // finished.
  initDependencies(settings);

  auto window = std::make_unique<QWidget>();
  window->resize(1280, 800);
  auto* routed = new RoutedApplication(QStringLiteral("/login"), window.get());
  routed->resize(window->size());
  AppRouter& router = *appRouter();
  QStringList visited;
  // The wait further down sees just the current location, and a page passed through quickly could
  // be missed, so each change is recorded. The window is the context object, which ends the
  // connection when the window is deleted.
  QObject::connect(&router, &AppRouter::locationChanged, window.get(), [&visited](const QString& l) { visited << l; });
  window->show();
  testing::processEvents();

  auto* login = topPageAs<LoginScreen>(router);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->actions()->appleButton(), nullptr) << "no Apple on this platform";
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("road_1_login.png"))));
  QTest::mouseClick(login->actions()->emailButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return topPageAs<EmailAuthScreen>(router) != nullptr; }));
  EXPECT_EQ(router.location(), QStringLiteral("/login/email"));

  // A new account.
  auto* email = topPageAs<EmailAuthScreen>(router);
  // The screen opens in sign-in mode, so one toggle is needed before the name and confirmation
  // fields are used.
  email->toggleMode();
  ASSERT_TRUE(email->isSignUp());
  // The spaces around the address are deliberate. The later sign-in uses it without them and must
  // reach the same uid, so both spellings have to mean one account.
  fillAndSubmit(*email, QStringLiteral("Mona Adel"), QStringLiteral(" mona@example.com "), QStringLiteral("long-secret"));
  // A new database holds only the placeholder teacher row, which is no
  // profile: the first route is the profile set-up.
  ASSERT_TRUE(waitUntil([&] { return router.location() == u"/teacher-setup"; })) << router.location().toStdString();
  EXPECT_TRUE(visited.contains(QStringLiteral("/post-login-loading")));
  EXPECT_TRUE(settings.value(QStringLiteral("isLoggedIn")).toBool());
  EXPECT_EQ(settings.value(QStringLiteral("teacher_name")).toString(), QStringLiteral("Mona Adel"));
  const QString uid = identity->currentUser()->uid;
  EXPECT_EQ(liveAccountUid(), uid);
  EXPECT_TRUE(waitUntil([&] { return userDatabaseExists(uid); })) << "the new account's database is made after the recovery";
  testing::processEvents(10);
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("road_2_teacher_setup.png"))));
  // Going straight to the dashboard leaves the profile unset, which is why the last sign-in ends
  // on the profile set-up again.
  router.go(QStringLiteral("/dashboard"));
  testing::processEvents(10);
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("road_2_dashboard.png"))));

  // Sign out from the compact button of the sidebar's teacher card.
  LogoutButton* logout = nullptr;
  // The window can hold several logout buttons, so only a compact and visible one is taken; with
  // more than one match the last wins.
  for (auto* b : window->findChildren<LogoutButton*>()) {
    if (b->isCompact() && b->isVisible()) logout = b;
  }
  ASSERT_NE(logout, nullptr);
  logout->press();
  ConfirmationDialog* dialog = nullptr;
  // The predicate stores the pointer as it looks, so the dialog is at hand once the wait succeeds.
  ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<ConfirmationDialog*>()) != nullptr; }));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("road_3_logout_confirm.png"))));
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return router.location() == u"/login"; }));
  EXPECT_FALSE(identity->currentUser().has_value());
  // The route can change before the account and its settings are cleared, so both are waited for.
  // A missing isLoggedIn also reads as false below, so a removed key and a stored false pass
  // alike.
  ASSERT_TRUE(waitUntil([&] { return !liveAccountUid().has_value(); }));
  ASSERT_TRUE(waitUntil([&] { return !settings.contains(QStringLiteral("teacher_name")); }));
  EXPECT_FALSE(settings.value(QStringLiteral("isLoggedIn")).toBool());

  // A wrong password.
  router.go(QStringLiteral("/login/email"));
  // The pointer from the sign-up belongs to a page that has since been left, so the page is
  // fetched anew.
  email = topPageAs<EmailAuthScreen>(router);
  ASSERT_NE(email, nullptr);
  ASSERT_FALSE(email->isSignUp());
  fillAndSubmit(*email, {}, QStringLiteral("mona@example.com"), QStringLiteral("wrong-one"));
  ASSERT_TRUE(waitUntil([&] { return !email->isSubmitting() && !currentSnackMessage(window.get()).isEmpty(); }));
  EXPECT_EQ(currentSnackMessage(window.get()), QStringLiteral("Incorrect email or password"));
  EXPECT_EQ(router.location(), QStringLiteral("/login/email"));
  testing::processEvents(10);
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("road_4_wrong_password.png"))));

  // And in Arabic.
  useRoadLanguage("ar");
  router.go(QStringLiteral("/login"));
  router.go(QStringLiteral("/login/email"));
  email = topPageAs<EmailAuthScreen>(router);
  fillAndSubmit(*email, {}, QStringLiteral("mona@example.com"), QStringLiteral("wrong-one"));
  // Waiting for the exact Arabic text matters here: the English notice of the attempt before may
  // still be current, and a check for a non-empty message could pass on it.
  ASSERT_TRUE(waitUntil([&] {
    return !email->isSubmitting() && currentSnackMessage(window.get()) == u"البريد الإلكتروني أو كلمة المرور غير صحيحة";
  }));
  useRoadLanguage("en");

  // Signing in again: the profile was never set up.
  fillAndSubmit(*email, {}, QStringLiteral("mona@example.com"), QStringLiteral("long-secret"));
  ASSERT_TRUE(waitUntil([&] { return router.location() == u"/teacher-setup"; })) << router.location().toStdString();
  EXPECT_EQ(liveAccountUid(), uid);

  // The widgets go first, while the user scope and the dependencies they use still exist; the
  // platform services are replaced last.
  window.reset();
  waitWithEvents(disposeUserScope());
  // Nothing of this road's settings or identity stays registered.
  waitWithEvents(resetDependencies());
  installPlatformServices({});
  AppDirectories::setDocumentsPathOverride({});
  ReduceMotion::setEnabled(false);
  useRoadLanguage("ar");
}

}  // namespace
}  // namespace quorvi
