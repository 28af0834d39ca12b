/*
 * Runs e-mail sign-in and sign-up on one screen, with signUp_ deciding which fields show, which
 * rules validate applies and which service call submit makes. A submission validates, locks the
 * form, starts the operation and, once it has finished, unlocks the form and either moves on to
 * the post-login route or shows the failure. Mode and language changes both end in retranslate,
 * which sets texts and visibility again. A result that arrives after the screen is gone is dropped
 * through the alive_ token.
 */
#include "features/auth/presentation/email_auth_screen.h"

#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/auth_icons.h"
#include "features/auth/presentation/auth_page_layout.h"
#include "features/auth/presentation/auth_texts.h"
#include "features/auth/presentation/email_auth_failure_message.h"
#include "features/auth/presentation/forgot_password_screen.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace quorvi {

bool EmailAuthScreen::isValidEmail(const QString& text) {
  // The pattern's \s is meant broadly: any white space, Unicode included.
  static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
  return pattern.match(text.trimmed()).hasMatch();
}

EmailAuthScreen::EmailAuthScreen(bool startInSignUp, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), d_(std::move(dependencies)), signUp_(startInSignUp) {
  setObjectName(QStringLiteral("EmailAuthScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(12, 8, 12, 8);
  back_ = new AppIconButton(auth_icons::arrowBack, 22, AppLocalizations::current().pick(u"رجوع", u"Back"), [this] {
    if (d_.navigate) d_.navigate(QStringLiteral("/login"));
  }, this);
  back_->setObjectName(QStringLiteral("email-auth-back"));
  bar->addWidget(back_);
  bar->addStretch(1);
  outer->addLayout(bar);

  QWidget* form = addAuthFormColumn(this, outer, 16);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  title_ = new StyledText({}, themetext::font(&AppTextTheme::headlineSmall, std::nullopt, 800),
                          themetext::color(&AppColorScheme::onSurface), form);
  title_->setObjectName(QStringLiteral("email-auth-title"));
  subtitle_ = new StyledText({}, themetext::font(&AppTextTheme::bodyMedium),
                             themetext::color(&AppColorScheme::onSurfaceVariant), form);
  subtitle_->setMaxLines(3);
  column->addWidget(title_);
  column->addSpacing(6);
  column->addWidget(subtitle_);
  column->addSpacing(24);

  // One flag for both password fields: only the first has an eye button, and pressing it shows or
  // hides the two together.
  auto flag = std::make_shared<AuthFormField::ObscureFlag>();
  name_ = new AuthFormField(QStringLiteral("email-auth-name"), form);
  email_ = new AuthFormField(QStringLiteral("email-auth-email"), form);
  email_->setLeftToRight();
  // These hints only steer on-screen keyboards and input methods; what is accepted is decided by
  // isValidEmail.
  email_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
  password_ = new AuthFormField(QStringLiteral("email-auth-password"), form);
  password_->setLeftToRight();
  password_->makePassword(flag, true);
  confirm_ = new AuthFormField(QStringLiteral("email-auth-confirm"), form);
  confirm_->setLeftToRight();
  confirm_->makePassword(flag, false);
  for (AuthFormField* f : {name_, email_, password_, confirm_}) {
    column->addWidget(f);
    column->addSpacing(14);
  }
  // The mode is read when the key is pressed, so toggling needs no new connection. In sign-up the
  // focus moves on to the confirmation, which is hidden in sign-in.
  password_->setOnSubmit([this] {
    if (!signUp_) submit();
    else confirm_->edit()->setFocus();
  });
  confirm_->setOnSubmit([this] { submit(); });
  connect(name_->edit(), &QLineEdit::returnPressed, this, [this] { email_->edit()->setFocus(); });
  connect(email_->edit(), &QLineEdit::returnPressed, this, [this] { password_->edit()->setFocus(); });

  forgot_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::sm, form);
  forgot_->setObjectName(QStringLiteral("email-auth-forgot"));
  forgot_->setOnPressed([this] {
    // The callback is optional, like navigate; it receives the address typed so far, which may be
    // empty or invalid.
    if (d_.openForgotPassword) d_.openForgotPassword(this, email_->text().trimmed());
  });
  auto* forgotRow = new QHBoxLayout;
  forgotRow->addStretch(1);
  forgotRow->addWidget(forgot_);
  column->addLayout(forgotRow);
  column->addSpacing(12);

  submit_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::lg, form);
  submit_->setObjectName(QStringLiteral("email-auth-submit"));
  submit_->setFullWidth(true);
  submit_->setFixedHeight(52);
  submit_->setOnPressed([this] { submit(); });
  column->addWidget(submit_);
  column->addSpacing(12);
  toggle_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::md, form);
  toggle_->setObjectName(QStringLiteral("email-auth-toggle"));
  toggle_->setOnPressed([this] { toggleMode(); });
  column->addWidget(toggle_, 0, Qt::AlignHCenter);
  column->addStretch(1);

  // The labels and buttons above were created without text, and this fills them and hides the
  // fields of the other mode. It comes last because it touches the widgets created above.
  retranslate();
}

EmailAuthScreen::~EmailAuthScreen() = default;

// Derives its result from signUp_ and the current language alone and leaves typed input untouched,
// so it can run at any time after construction.
void EmailAuthScreen::retranslate() {
  using namespace auth_texts;
  const AppLocalizations& l = AppLocalizations::of(this);
  back_->setToolTip(l.text(back));
  title_->setText(l.text(signUp_ ? signUpTitle : signInTitle));
  subtitle_->setText(l.text(signUp_ ? signUpSubtitle : signInSubtitle));
  name_->setLabel(l.text(nameLabel));
  email_->setLabel(l.text(emailLabel));
  password_->setLabel(l.text(passwordLabel));
  confirm_->setLabel(l.text(confirmPasswordLabel));
  forgot_->setLabel(l.text(forgotPassword));
  submit_->setLabel(l.text(signUp_ ? createAccountButton : signInButton));
  toggle_->setLabel(l.text(signUp_ ? toSignIn : toSignUp));
  // Hiding a field keeps its text, so a name typed in sign-up is still there after switching to
  // sign-in and back.
  name_->setVisible(signUp_);
  confirm_->setVisible(signUp_);
  forgot_->setVisible(!signUp_);
  // Renews the eye button's tooltip in the new language; confirm_ has no eye button and needs no
  // such call.
  password_->refreshObscured();
}

void EmailAuthScreen::clearErrors() {
  for (AuthFormField* f : {name_, email_, password_, confirm_}) f->setError({});
}

// Runs through all checks instead of stopping at the first, so each field with a problem shows its
// message at once. Messages from the previous attempt are cleared first.
bool EmailAuthScreen::validate() {
  using namespace auth_texts;
  const AppLocalizations& l = AppLocalizations::of(this);
  clearErrors();
  bool ok = true;
  if (signUp_ && name_->text().trimmed().isEmpty()) {
    name_->setError(l.text(enterName));
    ok = false;
  }
  if (!isValidEmail(email_->text())) {
    email_->setError(l.text(failureInvalidEmail));
    ok = false;
  }
  const QString password = password_->text();
  // A new account is told the password rule; only signing in answers with
  // the credentials message.
  if (signUp_ && password.size() < 8) {
    password_->setError(l.text(passwordTooShort));
    ok = false;
  } else if (password.isEmpty()) {
    password_->setError(l.text(failureWrongCredentials));
    ok = false;
  }
  // An exact comparison, spaces and case included. In sign-in it is skipped, so text left in the
  // hidden field cannot block the form.
  if (signUp_ && confirm_->text() != password) {
    confirm_->setError(l.text(passwordsDoNotMatch));
    ok = false;
  }
  return ok;
}

void EmailAuthScreen::setSubmitting(bool submitting) {
  submitting_ = submitting;
  submit_->setLoading(submitting);
  for (AuthFormField* f : {name_, email_, password_, confirm_}) f->setEnabled(!submitting);
  // Locking the toggle keeps the mode, and with it the visible fields, unchanged while the
  // operation runs.
  toggle_->setEnabled(!submitting);
  forgot_->setEnabled(!submitting);
}

void EmailAuthScreen::submit() {
  // Submission can start from the button or from the Enter key in a password field, so the guard
  // against a second run sits here, where both paths meet.
  if (submitting_) return;
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  if (!validate()) return;
  setSubmitting(true);
  // Created on the first valid submission and kept, so later attempts use the same service.
  if (!service_) service_ = d_.makeService();
  const AppLocalizations& l = AppLocalizations::of(this);
  const QString languageCode = l.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  QFuture<void> operation = signUp_
                                ? service_->signUp(email_->text(), languageCode, name_->text(), password_->text())
                                : service_->signIn(email_->text(), password_->text());
  // The callback gets its own copy of the mode, fixed when the operation starts.
  const bool signingUp = signUp_;
  std::weak_ptr<bool> alive = alive_;
  whenFinished(operation, [this, alive, signingUp](const QFuture<void>& done) {
    // Must stay the first check: once the token has expired, this no longer points to a live
    // screen. The callback holds the token weakly so that it does not keep it alive itself.
    if (alive.expired()) return;
    // Comes before the outcome is examined, so the form is usable again after a failure of either
    // kind.
    setSubmitting(false);
    const std::exception_ptr error = futureError(done);
    if (!error) {
      if (d_.navigate) d_.navigate(QStringLiteral("/post-login-loading"));
      return;
    }
    try {
      std::rethrow_exception(error);
    } catch (const EmailAuthException& e) {
      qDebug().noquote() << QStringLiteral("[EmailAuth] state=failed code=") + e.code();
      AppSnackBar::showError(this, emailAuthFailureMessage(AppLocalizations::of(this), e.failure()));
      // The account exists and is signed in although its mail failed: the
      // post-login screen offers to send it again.
      if (signingUp && service_->currentUserUsesPassword() && d_.navigate) {
        d_.navigate(QStringLiteral("/post-login-loading"));
      }
    } catch (...) {
      // Not an identity failure: nothing to tell the teacher but the log.
      qWarning().noquote() << QStringLiteral("[EmailAuth] state=failed type=") + errorTypeName(error);
    }
  });
}

void EmailAuthScreen::toggleMode() {
  signUp_ = !signUp_;
  // The messages shown came from the rules of the mode being left, for example a missing name,
  // which sign-in does not ask for.
  clearErrors();
  retranslate();
}

void EmailAuthScreen::changeEvent(QEvent* event) {
  // The base class handles the event first; then either kind of language event sets the texts
  // again.
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

void EmailAuthScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The scroll area's viewport and page do not fill their background, so this colour shows behind
  // the form. It is read on each paint, so a repaint is enough to pick up another theme.
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

}  // namespace quorvi
