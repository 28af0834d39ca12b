/*
 * Walks the user through a password reset on one widget that covers the screen it was opened from.
 * A successful send moves it from the e-mail step to the code step and starts a countdown before
 * the next resend. Confirming there changes the password and, if the options ask for it, signs in
 * and navigates away. Handlers change codeSent_, busy_ and cooldown_, and refreshStep() derives
 * visibility, enabled state, loading marks and texts from them. Service calls finish later, so
 * their callbacks test alive_ before they touch the screen.
 */
#include "features/auth/presentation/forgot_password_screen.h"

#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/domain/password_reset_service.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/auth_icons.h"
#include "features/auth/presentation/auth_page_layout.h"
#include "features/auth/presentation/auth_texts.h"
#include "features/auth/presentation/email_auth_failure_message.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quorvi {

// The new screen is a child of over, which therefore owns it. It takes rect() and not geometry(),
// because a child's coordinates start at its parent's top left corner. The event filter follows
// later resizes, and show() is needed because a child added to a visible parent stays hidden.
ForgotPasswordScreen* ForgotPasswordScreen::showOver(QWidget* over, Options options, Dependencies dependencies) {
  auto* screen = new ForgotPasswordScreen(std::move(options), std::move(dependencies), over);
  over->installEventFilter(screen);
  screen->setGeometry(over->rect());
  screen->show();
  screen->raise();
  return screen;
}

ForgotPasswordScreen::ForgotPasswordScreen(Options options, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), d_(std::move(dependencies)) {
  setObjectName(QStringLiteral("ForgotPasswordScreen"));
  // Covers the plain QWidget::close(). The close(bool) of this class sends no close event and
  // deletes the screen itself.
  setAttribute(Qt::WA_DeleteOnClose);
  // An empty scheduler falls back to the Qt one here, so startCooldown() and tick() can call
  // d_.delay without a test.
  if (!d_.delay) d_.delay = qtDelayScheduler();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(12, 8, 12, 8);
  back_ = new AppBackButton([this] { close(false); }, this, 22);
  back_->setObjectName(QStringLiteral("reset-back"));
  bar->addWidget(back_);
  title_ = new StyledText({}, themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), this);
  bar->addSpacing(8);
  bar->addWidget(title_, 1);
  outer->addLayout(bar);

  QWidget* form = addAuthFormColumn(this, outer, 24);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);

  // E-mail step.
  emailStep_ = new QWidget(form);
  auto* emailColumn = new QVBoxLayout(emailStep_);
  emailColumn->setContentsMargins(0, 0, 0, 0);
  emailColumn->setSpacing(16);
  intro_ = new StyledText({}, themetext::font(&AppTextTheme::bodyLarge),
                          themetext::color(&AppColorScheme::onSurfaceVariant), emailStep_);
  intro_->setMaxLines(4);
  emailColumn->addWidget(intro_);
  email_ = new AuthFormField(QStringLiteral("reset-email"), emailStep_);
  email_->setLeftToRight();
  email_->setText(options_.initialEmail);
  email_->setOnSubmit([this] { sendCode(); });
  emailColumn->addWidget(email_);
  send_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::lg, emailStep_);
  send_->setObjectName(QStringLiteral("reset-send"));
  send_->setFullWidth(true);
  send_->setFixedHeight(52);
  send_->setOnPressed([this] { sendCode(); });
  emailColumn->addWidget(send_);
  column->addWidget(emailStep_);

  // Code step.
  codeStep_ = new QWidget(form);
  auto* codeColumn = new QVBoxLayout(codeStep_);
  codeColumn->setContentsMargins(0, 0, 0, 0);
  codeColumn->setSpacing(16);
  sentTo_ = new StyledText({}, themetext::font(&AppTextTheme::bodyLarge),
                           themetext::color(&AppColorScheme::onSurfaceVariant), codeStep_);
  sentTo_->setMaxLines(5);
  codeColumn->addWidget(sentTo_);
  code_ = new AuthFormField(QStringLiteral("reset-code"), codeStep_);
  code_->setLeftToRight();
  code_->edit()->setMaxLength(6);
  code_->edit()->setAlignment(Qt::AlignCenter);
  // The validator has to accept unfinished input, so it allows zero to six ASCII digits while
  // typing. That the code has exactly six is checked in confirm().
  code_->edit()->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), code_->edit()));
  code_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  QFont codeFont = AppTheme::current().textTheme.headlineSmall.font();
  codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 8);
  code_->edit()->setFont(codeFont);
  codeColumn->addWidget(code_);
  auto* resendRow = new QHBoxLayout;
  resend_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::sm, codeStep_);
  resend_->setObjectName(QStringLiteral("reset-resend"));
  resend_->setOnPressed([this] { sendCode(true); });
  changeEmail_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::sm, codeStep_);
  changeEmail_->setObjectName(QStringLiteral("reset-change-email"));
  changeEmail_->setOnPressed([this] { changeEmail(); });
  changeEmail_->setVisible(!options_.emailLocked);
  resendRow->addWidget(resend_);
  resendRow->addStretch(1);
  resendRow->addWidget(changeEmail_);
  codeColumn->addLayout(resendRow);
  // Both password fields get the same flag object, so they share one obscured state.
  auto flag = std::make_shared<AuthFormField::ObscureFlag>();
  password_ = new AuthFormField(QStringLiteral("reset-password"), codeStep_);
  password_->setLeftToRight();
  password_->makePassword(flag, true);
  confirm_ = new AuthFormField(QStringLiteral("reset-confirm"), codeStep_);
  confirm_->setLeftToRight();
  confirm_->makePassword(flag, true);
  // Return in the first password field moves on to the second, and Return there submits.
  connect(password_->edit(), &QLineEdit::returnPressed, this, [this] { confirm_->edit()->setFocus(); });
  confirm_->setOnSubmit([this] { confirm(); });
  codeColumn->addWidget(password_);
  codeColumn->addWidget(confirm_);
  save_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::lg, codeStep_);
  save_->setObjectName(QStringLiteral("reset-confirm-button"));
  save_->setFullWidth(true);
  save_->setFixedHeight(52);
  save_->setOnPressed([this] { confirm(); });
  codeColumn->addWidget(save_);
  column->addWidget(codeStep_);
  column->addStretch(1);

  // Both calls reach into the widgets of both steps, so they must stay after the last one is made.
  retranslate();
  refreshStep();
}

// The timer callback holds a bare this with no alive_ test, so it must be cancelled here. The
// parent can delete the screen without close() having run.
ForgotPasswordScreen::~ForgotPasswordScreen() { cooldownTimer_.cancel(); }

QString ForgotPasswordScreen::email() const { return email_->text().trimmed(); }

void ForgotPasswordScreen::retranslate() {
  using namespace auth_texts;
  const AppLocalizations& l = AppLocalizations::of(this);
  back_->setToolTip(l.text(back));
  title_->setText(l.text(resetTitle));
  intro_->setText(l.text(resetIntro));
  email_->setLabel(l.text(emailLabel));
  // The qualifier is needed: inside this class the bare name finds the member function sendCode()
  // first. The same holds for changeEmail below.
  send_->setLabel(l.text(auth_texts::sendCode));
  sentTo_->setText(l.text(codeSentTo).replace(QStringLiteral("{email}"), email()));
  code_->setLabel(l.text(codeLabel));
  changeEmail_->setLabel(l.text(auth_texts::changeEmail));
  password_->setLabel(l.text(newPasswordLabel));
  confirm_->setLabel(l.text(confirmPasswordLabel));
  save_->setLabel(l.text(savePassword));
  // At 0 the plain resend text is shown. With cooldown_ at 42, {seconds} becomes 42 in the digits
  // ArabicNumerals gives for the locale.
  resend_->setLabel(cooldown_ == 0 ? l.text(resendCode)
                                   : l.text(resendIn).replace(QStringLiteral("{seconds}"),
                                                              ArabicNumerals::localize(QString::number(cooldown_),
                                                                                       l.localeName())));
  password_->refreshObscured();
  confirm_->refreshObscured();
}

// Call this after any change to codeSent_, busy_ or cooldown_. It also renews the texts, because
// the address in sentTo_ and the seconds on the resend button depend on that state.
void ForgotPasswordScreen::refreshStep() {
  emailStep_->setVisible(!codeSent_);
  codeStep_->setVisible(codeSent_);
  email_->setEnabled(!busy_ && !options_.emailLocked);
  for (AuthFormField* f : {code_, password_, confirm_}) f->setEnabled(!busy_);
  resend_->setEnabled(!busy_ && cooldown_ == 0);
  changeEmail_->setEnabled(!busy_);
  send_->setLoading(busy_ && !codeSent_);
  save_->setLoading(busy_ && codeSent_);
  retranslate();
}

void ForgotPasswordScreen::setBusy(bool busy) {
  busy_ = busy;
  refreshStep();
}

// Rethrows the stored exception to choose a message by its type. The pointer must not be null;
// both callers pass it only after testing it.
void ForgotPasswordScreen::showResetFailure(const std::exception_ptr& error) {
  using namespace auth_texts;
  const AppLocalizations& l = AppLocalizations::of(this);
  try {
    std::rethrow_exception(error);
  } catch (const PasswordResetException& e) {
    switch (e.failure()) {
      case PasswordResetFailure::invalidCode: return AppSnackBar::showError(this, l.text(resetInvalidCode));
      case PasswordResetFailure::weakPassword: return AppSnackBar::showError(this, l.text(failureWeakPassword));
      case PasswordResetFailure::network: return AppSnackBar::showError(this, l.text(failureNetwork));
      case PasswordResetFailure::localAccount: return AppSnackBar::showError(this, l.text(resetNeedsOnlineAccount));
      case PasswordResetFailure::unknown: return AppSnackBar::showError(this, l.text(failureGeneric));
    }
  } catch (...) {
    // Not a reset failure: it ends the busy state and goes to the log.
    qWarning().noquote() << QStringLiteral("[PasswordReset] failed type=") + errorTypeName(error);
  }
}

void ForgotPasswordScreen::sendCode(bool resend) {
  if (busy_) return;
  // The button is disabled during the countdown as well, but this method is public and can be
  // called without it.
  if (resend && cooldown_ > 0) return;
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  if (!resend) {
    const bool valid = EmailAuthScreen::isValidEmail(email_->text());
    email_->setError(valid ? QString() : AppLocalizations::of(this).text(auth_texts::failureInvalidEmail));
    if (!valid) return;
  }
  // The request knows two languages: whatever is not English is sent as Arabic.
  const QString languageCode = AppLocalizations::of(this).isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  setBusy(true);
  if (!reset_) reset_ = d_.makeResetService();
  // The callback may run after the screen is gone. The weak pointer expires with alive_, and the
  // lambda must test it before it uses this.
  std::weak_ptr<bool> alive = alive_;
  whenFinished(reset_->requestCode(email(), languageCode), [this, alive, resend](const QFuture<void>& done) {
    if (alive.expired()) return;
    // Set directly and not through setBusy(), so that the single refreshStep() at the end sees
    // codeSent_ and cooldown_ already updated.
    busy_ = false;
    if (auto error = futureError(done)) {
      showResetFailure(error);
    } else {
      codeSent_ = true;
      // Reached on success alone: a failed request starts no countdown, so the user can try again
      // at once.
      startCooldown();
      if (resend) AppSnackBar::showInfo(this, AppLocalizations::of(this).text(auth_texts::newCodeSent));
    }
    refreshStep();
  });
}

void ForgotPasswordScreen::startCooldown() {
  // Without the cancel, an earlier chain of ticks could go on beside the new one and count down
  // twice as fast.
  cooldownTimer_.cancel();
  cooldown_ = kCooldownSeconds;
  cooldownTimer_ = d_.delay(std::chrono::seconds(1), [this] { tick(); });
}

void ForgotPasswordScreen::tick() {
  if (cooldown_ > 0) --cooldown_;
  // Each tick arms the next one. From 60 the first tick gives 59, and the sixtieth gives 0, arms
  // nothing more and lets refreshStep() enable the resend button.
  if (cooldown_ > 0) cooldownTimer_ = d_.delay(std::chrono::seconds(1), [this] { tick(); });
  refreshStep();
}

void ForgotPasswordScreen::changeEmail() {
  if (busy_) return;
  // Stops the ticks before the count is reset. The old code is dropped too, while the typed
  // address stays in its field for editing.
  cooldownTimer_.cancel();
  codeSent_ = false;
  cooldown_ = 0;
  code_->setText({});
  refreshStep();
}

void ForgotPasswordScreen::confirm() {
  if (busy_) return;
  using namespace auth_texts;
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  const AppLocalizations& l = AppLocalizations::of(this);
  static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
  // The three checks all run before the method gives up, so the errors show together. Code "12345"
  // with password "abcdefg" typed twice marks the code and the password, but not the repeat.
  bool ok = true;
  const bool codeOk = sixDigits.match(code_->text()).hasMatch();
  code_->setError(codeOk ? QString() : l.text(codeInvalidFormat));
  ok = ok && codeOk;
  const QString password = password_->text();
  // Counts UTF-16 units of the untrimmed text, so spaces count: seven characters like "abcdefg"
  // fail and eight pass.
  const bool longEnough = password.size() >= 8;
  password_->setError(longEnough ? QString() : l.text(passwordTooShort));
  ok = ok && longEnough;
  const bool same = confirm_->text() == password;
  confirm_->setError(same ? QString() : l.text(passwordsDoNotMatch));
  ok = ok && same;
  if (!ok) return;

  setBusy(true);
  if (!reset_) reset_ = d_.makeResetService();
  std::weak_ptr<bool> alive = alive_;
  // The password is captured by value, so the sign-in below uses exactly the one that was sent
  // with the reset.
  whenFinished(reset_->confirm(code_->text(), email(), password), [this, alive, password](const QFuture<void>& done) {
    if (alive.expired()) return;
    if (auto error = futureError(done)) {
      busy_ = false;
      showResetFailure(error);
      return refreshStep();
    }
    AppSnackBar::showSuccess(this, AppLocalizations::of(this).text(auth_texts::passwordChanged));
    if (!options_.signInAfterReset) {
      busy_ = false;
      return close(true);
    }
    // busy_ stays true from the reset into the sign-in, so the form remains locked between the two
    // requests.
    if (!emailAuth_) emailAuth_ = d_.makeEmailAuth();
    whenFinished(emailAuth_->signIn(email(), password), [this, alive](const QFuture<void>& signedIn) {
      if (alive.expired()) return;
      busy_ = false;
      const bool ok = !futureError(signedIn);
      // Copied before close(), whose onClosed handler might destroy the screen and d_ with it.
      auto navigate = d_.navigate;
      close(ok);
      if (navigate) navigate(ok ? QStringLiteral("/post-login-loading") : QStringLiteral("/login/email"));
    });
  });
}

// Deletion waits for the event loop, so a button handler that led here can still return. The
// handler is copied first and called last, when the screen is already hidden and no tick is
// pending.
void ForgotPasswordScreen::close(bool result) {
  cooldownTimer_.cancel();
  auto onClosed = d_.onClosed;
  hide();
  deleteLater();
  if (onClosed) onClosed(result);
}

bool ForgotPasswordScreen::eventFilter(QObject* watched, QEvent* event) {
  // Only the size is followed. The event then goes to the base class, so the covered screen still
  // handles its own resize.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void ForgotPasswordScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

void ForgotPasswordScreen::paintEvent(QPaintEvent*) {
  // A child widget paints no background by default; without this fill the covered screen would
  // show through.
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

}  // namespace quorvi
