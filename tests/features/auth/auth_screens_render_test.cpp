// Renders the sign-in screens in both languages and both themes, to look at.

#include "auth_backend_functions.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/preferences/app_preferences.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/domain/password_reset_service.h"
#include "core/widgets/buttons/app_button.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/auth/presentation/forgot_password_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/post_login_loading_screen.h"
#include "features/auth/presentation/post_login_status_view.h"
#include "test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The locale goes in first because the theme is built from localeNotifier().value(); applied
// earlier, it would belong to the previous language. All three settings are process-wide and last
// until the next call.
void useRenderLanguage(const char* lang, bool dark) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

// One file per screen, language and theme, so no picture overwrites another: "reset_code", "ar"
// and dark give auth_reset_code_ar_dark.png.
QString authShot(const char* what, const char* lang, bool dark) {
  return testing::screenshotPath(QStringLiteral("auth_%1_%2_%3.png").arg(QLatin1String(what), QLatin1String(lang),
                                                                          dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

TEST(AuthScreensRenderTest, EveryScreenInBothLanguagesAndThemes) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      useRenderLanguage(lang, dark);
      {
        LoginScreen login(LoginScreen::Dependencies{});
        for (QSize size : {QSize(1280, 800), QSize(900, 700), QSize(900, 600)}) {
          login.resize(size);
          const QString name = QStringLiteral("login_%1x%2").arg(size.width()).arg(size.height());
          // The bytes behind constData() live until this statement ends, which is long enough
          // because authShot copies them into the path.
          ASSERT_TRUE(testing::renderToPng(login, authShot(name.toLatin1().constData(), lang, dark), size));
          // The sign-in layout splits from 1024 pixels of width: 1280 gives two halves, 900 does
          // not.
          EXPECT_EQ(login.isTwoHalves(), size.width() >= 1024);
          // Compact needs both a low and a narrow window, so of the three sizes just 900x600
          // qualifies; 900x700 is narrow but high enough.
          EXPECT_EQ(login.isCompact(), size.height() < 640 && size.width() < 1024);
        }
      }
      for (bool signUp : {false, true}) {
        EmailAuthScreen screen(signUp, EmailAuthScreen::Dependencies{});
        // Both values are invalid, so submit() stops before it needs a service and empty
        // dependencies are enough.
        screen.emailField()->edit()->setText(QStringLiteral("not-an-address"));
        screen.passwordField()->edit()->setText(QStringLiteral("short"));
        screen.submit();  // validation only: the messages show under the fields
        EXPECT_FALSE(screen.emailField()->error().isEmpty());
        ASSERT_TRUE(testing::renderToPng(screen, authShot(signUp ? "email_signup" : "email_signin", lang, dark),
                                         QSize(1000, 800)));
      }
      {
        // Locals are destroyed in reverse order, so the screen goes before the client that its
        // reset service refers to, and the client before the peer.
        testing::BackendPeer peer;
        (void)testing::addAuthFunctions(peer);
        // The provider yields no token, as for somebody who is signed out and asks for a reset.
        HttpHostedBackendClient client(peer.url(), peer.anonKey(),
                                       [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
        ForgotPasswordScreen::Dependencies d;
        d.makeResetService = [&client] { return std::make_unique<PasswordResetService>(client); };
        // Drops the callback, so nothing scheduled through it runs and the cooldown can be read at
        // its full value below.
        d.delay = [](std::chrono::milliseconds, std::function<void()>) { return Subscription(); };
        ForgotPasswordScreen reset({QStringLiteral("mona@example.com"), false, true}, d);
        ASSERT_TRUE(testing::renderToPng(reset, authShot("reset_email", lang, dark), QSize(900, 700)));
        reset.sendCode();
        // The request travels over HTTP to the peer, so the event loop has to run until the answer
        // arrives, for ten seconds at most.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reset.isCodeSent(); }, 10000)) << "the reset code was never sent";
        EXPECT_EQ(reset.cooldownSeconds(), ForgotPasswordScreen::kCooldownSeconds);
        EXPECT_FALSE(reset.resendButton()->isEnabled());
        reset.codeField()->edit()->setText(QStringLiteral("12345"));
        reset.confirm();  // validation only: five digits
        EXPECT_FALSE(reset.codeField()->error().isEmpty());
        ASSERT_TRUE(testing::renderToPng(reset, authShot("reset_code", lang, dark), QSize(900, 800)));
      }
      {
        // A gateway that never answers keeps the loading view.
        struct SilentGateway final : PostLoginAuthGateway {
          QFuture<PostLoginAuthResult> prepareSignedInUser() override {
            promise.start();
            return promise.future();
          }
          // Held as a member because a QPromise destroyed before it finishes cancels its future,
          // which would end the loading state.
          QPromise<PostLoginAuthResult> promise;
        };
        SilentGateway silent;
        PostLoginServices s;
        // The explicit return type matters: without it the lambda would return the gateway by
        // value instead of by reference.
        s.gateway = [&silent]() -> PostLoginAuthGateway& { return silent; };
        s.delay = [](std::chrono::milliseconds, std::function<void()>) { return Subscription(); };
        PostLoginLoadingScreen loading(s);
        ASSERT_TRUE(testing::renderToPng(loading, authShot("post_login_loading", lang, dark), QSize(900, 700)));
      }
      const std::pair<PostLoginViewStatus, const char*> statuses[] = {
          {PostLoginViewStatus::unverifiedEmail, "status_unverified"},
          {PostLoginViewStatus::networkError, "status_network"},
          {PostLoginViewStatus::authError, "status_auth"},
          {PostLoginViewStatus::workspaceError, "status_workspace"},
      };
      for (const auto& [status, name] : statuses) {
        PostLoginStatusView::Model model;
        model.status = status;
        // This status alone gets an address and a resend action; the empty lambda makes the
        // callback present without doing anything.
        if (status == PostLoginViewStatus::unverifiedEmail) {
          model.email = QStringLiteral("mona@example.com");
          model.onResendVerification = [] {};
        }
        PostLoginStatusView view(model);
        ASSERT_TRUE(testing::renderToPng(view, authShot(name, lang, dark), QSize(900, 700)));
      }
    }
  }
  // Language, theme and reduced motion are process-wide, so they are set back to Arabic, light and
  // off for the tests that run afterwards.
  useRenderLanguage("ar", false);
  ReduceMotion::setEnabled(false);
}

}  // namespace
}  // namespace quorvi
