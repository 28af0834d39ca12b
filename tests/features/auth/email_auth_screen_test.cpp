/*
 * Submits the e-mail form with several passwords, in sign-up and sign-in mode and in both
 * languages, and compares the text under the password field. A half-finished address keeps the
 * form from sending, so the screen needs no dependencies.
 */
#include "features/auth/presentation/email_auth_screen.h"

#include "core/preferences/locale_notifier.h"
#include "features/auth/presentation/auth_form_field.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(EmailAuthScreenTest, ARefusedPasswordSaysTheRuleOnSignUpAndTheCredentialsOnSignIn) {
  struct Case {
    bool signUp;
    const char* password;
    const char* english;
    const char16_t* arabic;
  };
  // Sign-up refuses an empty password and the five letters of "short" alike; sign-in refuses only
  // the empty one, since the length rule is not applied there. An empty text means no message.
  const Case cases[] = {
      {true, "", "Password must be at least 8 characters", u"كلمة المرور يجب ألا تقل عن 8 أحرف"},
      {true, "short", "Password must be at least 8 characters", u"كلمة المرور يجب ألا تقل عن 8 أحرف"},
      {true, "long enough", "", u""},
      {false, "", "Incorrect email or password", u"البريد الإلكتروني أو كلمة المرور غير صحيحة"},
      {false, "short", "", u""},
  };
  for (const char* lang : {"en", "ar"}) {
    // Set before the screens of this round are built. The last round leaves the notifier on
    // Arabic.
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << lang << (c.signUp ? " sign-up " : " sign-in ") << '"' << c.password << '"');
      // A new screen per case, so no message is left over from the case before.
      EmailAuthScreen screen(c.signUp, EmailAuthScreen::Dependencies{});
      screen.nameField()->edit()->setText(QStringLiteral("Mona"));
      // An address the form refuses too, so nothing is ever sent.
      screen.emailField()->edit()->setText(QStringLiteral("mona@"));
      screen.passwordField()->edit()->setText(QString::fromLatin1(c.password));
      screen.confirmField()->edit()->setText(QString::fromLatin1(c.password));
      screen.submit();
      const QString wanted = QString::fromLatin1(lang) == u"en" ? QString::fromLatin1(c.english)
                                                                 : QString::fromUtf16(c.arabic);
      EXPECT_EQ(screen.passwordField()->error(), wanted);
      EXPECT_FALSE(screen.isSubmitting());
    }
  }
}

}  // namespace
}  // namespace quorvi
