/*
 * Builds a page that sets a first password or changes an existing one, laid over the widget that
 * opened it. The constructor decides which of the two layouts applies, and retranslate() fills in
 * the texts. A save runs from validate() through setSaving(true) to the auth service, and a
 * callback then reports the result and either closes the page or unlocks the form. Because that
 * callback can arrive after the page is gone, it tests a weak pointer to alive_ before touching
 * members. The back button, Escape, a finished save and a completed reset end in close(), which
 * reports one result.
 */
#include "features/settings/presentation/password_settings_screen.h"

#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/auth/domain/email_auth_failure.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/presentation/email_auth_failure_message.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kPasswordFieldLockIcon{0xe897, MaterialIconStyle::outlined};  // lock
constexpr int kPasswordSaveHeight = 52;

}  // namespace

// The blanks around the address are part of the literals, so a changed translation has to keep
// them. Without a password the address stands mid-sentence, between "So you can also sign in with
// " and " and a password"; with one it ends the sentence.
QString passwordSettingsHeading(const AppLocalizations& l10n, bool hasPassword, const QString& email) {
  if (hasPassword) return l10n.pick(u"كلمة مرور الدخول بـ ", u"Password for signing in with ") + email;
  return l10n.pick(u"لتتمكن من الدخول بـ ", u"So you can also sign in with ") + email +
         l10n.pick(u" وكلمة مرور أيضًا", u" and a password");
}

PasswordSettingsScreen* PasswordSettingsScreen::showOver(QWidget* over, Dependencies deps) {
  auto* screen = new PasswordSettingsScreen(std::move(deps), over);
  // Lets eventFilter() see the covered widget's resizes, so the page keeps covering it. Qt drops
  // the filter by itself when the page is destroyed.
  over->installEventFilter(screen);
  screen->setGeometry(over->rect());
  // A child added to a parent that is already visible stays hidden until it is shown explicitly;
  // raise() then puts it above its siblings.
  screen->show();
  screen->raise();
  return screen;
}

PasswordSettingsScreen::PasswordSettingsScreen(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("PasswordSettingsScreen"));
  setFocusPolicy(Qt::StrongFocus);
  // Read once: a page opened before a password was set keeps its layout.
  if (deps_.makeEmailAuth) service_ = deps_.makeEmailAuth();
  // Without a factory or a service the page takes the layout for an account without a password,
  // and save() returns at once.
  hasPassword_ = service_ && service_->currentUserUsesPassword();
  email_ = deps_.currentEmail ? deps_.currentEmail() : QString();

  const AppLocalizations& l10n = AppLocalizations::of(this);
  setLayoutDirection(l10n.layoutDirection());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // The title is empty here, as are the other texts below; retranslate() sets them at the end of
  // the constructor.
  bar_ = new SettingsPageBar({}, [this] { close(false); }, this);
  outer->addWidget(bar_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("PasswordSettingsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* page = new QWidget(scroll);
  page->setAutoFillBackground(false);
  auto* centring = new QHBoxLayout(page);
  centring->setContentsMargins(20, 16, 20, 24);
  auto* form = new QWidget(page);
  form->setObjectName(QStringLiteral("PasswordSettingsForm"));
  form->setMaximumWidth(kMaxWidth);
  // The form takes up to its maximum width; the rest is shared either side.
  centring->addStretch(1);
  // In a page 800 wide the margins leave 760; the form stops at 420 and the remaining 340 is split
  // into about 170 on either side.
  centring->addWidget(form, 100);
  centring->addStretch(1);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  heading_ = new StyledText({}, themetext::font(&AppTextTheme::titleSmall),
                            themetext::color(&AppColorScheme::onSurface), form);
  heading_->setObjectName(QStringLiteral("PasswordSettingsHeading"));
  heading_->setMaxLines(0);
  column->addWidget(heading_);
  // The account gets either the explanation or the current-password field with its "forgot"
  // button. The pointers of the other layout stay null, which is why retranslate(), validate() and
  // setSaving() test them before use.
  if (!hasPassword_) {
    explanation_ = new StyledText({}, themetext::font(&AppTextTheme::bodyMedium),
                                  themetext::color(&AppColorScheme::onSurfaceVariant), form);
    explanation_->setObjectName(QStringLiteral("PasswordSettingsExplanation"));
    explanation_->setMaxLines(0);
    column->addWidget(explanation_);
  } else {
    current_ = passwordField(QStringLiteral("password-current"), QStringLiteral("password"));
    column->addWidget(current_);
    forgot_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::sm, form);
    forgot_->setObjectName(QStringLiteral("password-forgot"));
    forgot_->setOnPressed([this] { forgotCurrent(); });
    column->addWidget(forgot_, 0, Qt::AlignTrailing);
  }
  new_ = passwordField(QStringLiteral("password-new"), QStringLiteral("newPassword"));
  column->addWidget(new_);
  confirm_ = passwordField(QStringLiteral("password-confirm"), {});
  confirm_->setOnSubmit([this] { save(); });
  column->addWidget(confirm_);
  column->addSpacing(6);
  save_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::lg, form);
  save_->setObjectName(QStringLiteral("password-save"));
  save_->setFullWidth(true);
  save_->setFixedHeight(kPasswordSaveHeight);
  save_->setOnPressed([this] { save(); });
  column->addWidget(save_);
  // The spinner lies centred inside the button itself. setSaving() empties the label while it
  // turns, and the fixed height keeps the form from moving during the swap.
  auto* spinnerRow = new QHBoxLayout(save_);
  spinnerRow->setContentsMargins(0, 0, 0, 0);
  auto* spinner = new CircularSpinner(22, 2.5, save_);
  spinner->hide();
  saveSpinner_ = spinner;
  spinnerRow->addWidget(spinner, 0, Qt::AlignCenter);
  column->addStretch(1);
  scroll->setWidget(page);
  outer->addWidget(scroll, 1);
  // Must come after the widgets are built: it uses the bar, the heading, both new-password fields
  // and the save button without null checks.
  retranslate();
}

// Defaulted here and not in the header, where EmailAuthService is only forward declared: the
// unique_ptr needs the complete type to delete it.
PasswordSettingsScreen::~PasswordSettingsScreen() = default;

// The field has no parent until the caller adds it to the form's layout, which reparents it. All
// fields are handed the same obscure_ object, so isObscured() answers for the whole form.
AuthFormField* PasswordSettingsScreen::passwordField(const QString& key, const QString& autofillHint) {
  auto* field = new AuthFormField(key);
  field->makePassword(obscure_, /*withEye=*/true);
  field->setLeadingIcon(kPasswordFieldLockIcon);
  // Passwords are typed and read left to right in both languages.
  field->setLeftToRight();
  field->edit()->setProperty("autofillHint", autofillHint);
  return field;
}

bool PasswordSettingsScreen::isObscured() const { return obscure_->obscured; }

QString PasswordSettingsScreen::title() const { return bar_->title(); }

QString PasswordSettingsScreen::heading() const { return heading_->text(); }

void PasswordSettingsScreen::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  setLayoutDirection(l10n.layoutDirection());
  bar_->setTitle(hasPassword_ ? l10n.pick(u"تغيير كلمة المرور", u"Change password")
                              : l10n.pick(u"تعيين كلمة مرور", u"Set a password"));
  heading_->setText(passwordSettingsHeading(l10n, hasPassword_, email_));
  if (explanation_) {
    explanation_->setText(l10n.pick(
        u"طريقة دخولك الحالية ستظل تعمل كالمعتاد، وستضيف إليها الدخول بالبريد الإلكتروني وكلمة المرور على نفس "
        u"الحساب وبنفس البيانات.",
        u"Your current sign-in method keeps working as usual. This adds email and password sign-in to the same "
        u"account, with the same data."));
  }
  if (current_) current_->setLabel(l10n.pick(u"كلمة المرور الحالية", u"Current password"));
  if (forgot_) forgot_->setLabel(l10n.pick(u"نسيت كلمة المرور؟", u"Forgot password?"));
  new_->setLabel(l10n.pick(u"كلمة المرور الجديدة", u"New password"));
  confirm_->setLabel(l10n.pick(u"تأكيد كلمة المرور", u"Confirm password"));
  // During a save the label stays empty, so a language change puts no words under the spinner;
  // setSaving(false) later picks the label in the language then in use.
  if (!saving_) save_->setLabel(l10n.pick(u"حفظ كلمة المرور", u"Save password"));
  for (AuthFormField* field : obscure_->fields) field->refreshObscured();
}

// Checks all fields before returning, so the user sees the errors together. With an empty current
// password and "abc1234" in both other fields, the first shows an error, the second fails with 7
// characters against kMinLength 8, and the confirmation shows none. A field that passes is given
// an empty error, replacing one from an earlier attempt.
bool PasswordSettingsScreen::validate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Nothing is trimmed: spaces are characters of the password.
  bool ok = true;
  if (current_) {
    const bool empty = current_->text().isEmpty();
    current_->setError(empty ? l10n.pick(u"اكتب كلمة المرور الحالية", u"Enter your current password") : QString());
    ok = ok && !empty;
  }
  const bool shortPassword = new_->text().size() < kMinLength;
  new_->setError(shortPassword ? l10n.pick(u"كلمة المرور يجب ألا تقل عن 8 أحرف", u"Password must be at least 8 characters")
                               : QString());
  const bool mismatch = confirm_->text() != new_->text();
  confirm_->setError(mismatch ? l10n.pick(u"كلمتا المرور غير متطابقتين", u"Passwords do not match") : QString());
  return ok && !shortPassword && !mismatch;
}

// Locks or unlocks the form as a whole. save() pairs each setSaving(true) with a setSaving(false)
// in its callback, unless the page was closed or destroyed before a success arrived.
void PasswordSettingsScreen::setSaving(bool saving) {
  saving_ = saving;
  for (AuthFormField* field : obscure_->fields) field->setEnabled(!saving);
  if (forgot_) forgot_->setEnabled(!saving);
  save_->setEnabled(!saving);
  save_->setLabel(saving ? QString() : AppLocalizations::of(this).pick(u"حفظ كلمة المرور", u"Save password"));
  saveSpinner_->setVisible(saving);
}

void PasswordSettingsScreen::save() {
  // Stops a second press or Enter while a save is running, and calls that arrive between close()
  // and the deferred deletion.
  if (saving_ || closed_ || !service_) return;
  // Focus is taken only from a widget inside this page; isAncestorOf() is false for the page
  // itself and for widgets elsewhere in the application.
  if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
    focused->clearFocus();
  }
  if (!validate()) return;
  setSaving(true);
  // Fixed at the start, so the service call and the later success or error message speak of the
  // same operation.
  const bool changing = hasPassword_;
  QFuture<void> saved;
  try {
    saved = changing ? service_->changePassword(current_->text(), new_->text()) : service_->setPassword(new_->text());
  } catch (...) {
    // An exception thrown before a future exists becomes a failed future, so it takes the same
    // path as a later failure and the form is unlocked again.
    saved = failedFuture(std::current_exception());
  }
  std::weak_ptr<bool> alive = alive_;
  whenFinished(saved, [this, alive, changing](const QFuture<void>& done) {
    const std::exception_ptr error = futureError(done);
    if (!error) {
      // The page can be closed while the save is running. onClosed has then already been told
      // false, so a late success shows nothing and reports nothing.
      if (alive.expired() || closed_) return;
      const AppLocalizations& l10n = AppLocalizations::of(this);
      AppSnackBar::showSuccess(
          this, changing ? l10n.pick(u"تم تغيير كلمة المرور", u"Password changed")
                         : l10n.pick(u"تم تعيين كلمة المرور. يمكنك الآن الدخول بالبريد الإلكتروني وكلمة المرور أيضًا.",
                                     u"Password set. You can now also sign in with your email and password."));
      setSaving(false);
      close(true);
      return;
    }
    try {
      // Rethrown to sort the failure by type: EmailAuthException carries a code and a translatable
      // reason, and the catch-all below handles the rest.
      std::rethrow_exception(error);
    } catch (const EmailAuthException& e) {
      const QString line = QStringLiteral("[PasswordSettings] save failed code=") + e.code();
      // deps_ belongs to the page, so its log function can be used only while the page exists;
      // after that the line goes to qDebug.
      if (deps_.log && !alive.expired()) {
        deps_.log(line);
      } else {
        qDebug().noquote() << line;
      }
      // A cancelled attempt is logged but shows no error; the form simply becomes usable again.
      if (!alive.expired() && !closed_ && e.failure() != EmailAuthFailure::cancelled) {
        AppSnackBar::showError(this, emailAuthFailureMessage(AppLocalizations::of(this), e.failure(), changing));
      }
    } catch (...) {
      // Not a sign-in failure: the details go to the log, the teacher is
      // told that the password was not saved.
      qWarning().noquote() << "[PasswordSettings] save failed: " + errorText(error);
      if (!alive.expired() && !closed_) {
        AppSnackBar::showError(this, AppLocalizations::of(this).pick(u"تعذر حفظ كلمة المرور، حاول مرة أخرى",
                                                                     u"Couldn't save the password. Try again."));
      }
    }
    // closed_ is not tested here: a closed page is hidden but its widgets exist until the deferred
    // deletion, so the alive check is enough.
    if (!alive.expired()) setSaving(false);
  });
}

// The reset can finish after this page is destroyed, hence the weak pointer. A completed reset
// closes the page with true, just like a save; leaving the reset keeps this page open.
void PasswordSettingsScreen::forgotCurrent() {
  if (saving_ || closed_ || !deps_.openForgotPassword) return;
  std::weak_ptr<bool> alive = alive_;
  deps_.openForgotPassword(this, email_, [this, alive](bool reset) {
    if (reset && !alive.expired()) close(true);
  });
}

void PasswordSettingsScreen::close(bool result) {
  if (closed_) return;
  // Set before anything else, so a call to close() from within onClosed returns at once and the
  // result is reported a single time.
  closed_ = true;
  // Copied to a local so that the function object stays valid even if the call destroys the page;
  // no member is touched after it.
  auto onClosed = deps_.onClosed;
  hide();
  deleteLater();
  if (onClosed) onClosed(result);
}

// Only observes: the resize still reaches the parent, since the base class does not consume it. A
// page without a parent never matches, as watched is not null.
bool PasswordSettingsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

// Escape counts as leaving, the same as the back button. Other keys go to the base class, which
// leaves them for the parent.
void PasswordSettingsScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    close(false);
    return;
  }
  QWidget::keyPressEvent(event);
}

void PasswordSettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

// Fills the full area with the surface colour, so the covered widget does not show through; the
// scroll area's viewport and page draw no background of their own.
void PasswordSettingsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

}  // namespace quorvi
