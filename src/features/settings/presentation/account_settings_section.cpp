/*
 * Shows the account rows of the settings hub and carries an account deletion through from question
 * to outcome. refresh() is the one place where the card is made: the constructor, a theme change,
 * a language change, a saved password and both ends of a deletion lead to it, and it asks deps_
 * for the user each time. A deletion passes from the dialog's future to the service's future and
 * ends in navigation or a message, with deleting_ telling refresh() which form of the delete row
 * to build. Callbacks that may come back late hold a weak pointer to alive_ and test it before
 * they touch the widget.
 */
#include "features/settings/presentation/account_settings_section.h"

#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/settings/presentation/password_settings_screen.h"
#include "features/settings/presentation/settings_components/settings_card.h"
#include "features/settings/presentation/settings_components/settings_divider.h"
#include "features/settings/presentation/settings_components/settings_section_header.h"
#include "features/settings/presentation/settings_components/settings_tile.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kAccountSpinnerSize = 18;

QString accountSectionTitle(const AppLocalizations& l10n) { return l10n.pick(u"الحساب", u"Account"); }

}  // namespace

AccountSettingsSection::AccountSettingsSection(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("AccountSettingsSection"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  header_ = new SettingsSectionHeader(accountSectionTitle(AppLocalizations::of(this)), this);
  column_->addWidget(header_);
  // The delete row takes the theme's error colour, so a new theme builds
  // the rows again (the first call builds them).
  ThemeApplier::restyleOnApply(this, [this] { refresh(); });
  // Skipped when the registration above has already run the callback, so the rows are not built
  // twice at start.
  if (card_ == nullptr) refresh();
}

// The member alive_ goes with the widget, which expires the weak pointers in callbacks still
// waiting. A deletion already started is not cancelled here.
AccountSettingsSection::~AccountSettingsSection() = default;

// Replaces the whole card instead of updating it, so pointers taken earlier from card(),
// passwordTile() or deleteTile() do not last beyond a call.
void AccountSettingsSection::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  header_->setTitle(accountSectionTitle(l10n));
  // The old card may be running the tap that led here.
  if (card_) {
    // deleteLater() leaves the old card alive until control returns to the event loop, so it is
    // hidden and taken out of the layout now; otherwise both cards could show for a moment.
    card_->hide();
    column_->removeWidget(card_);
    card_->deleteLater();
  }
  // The old tiles still exist at this point, so their QPointers would not be null by themselves.
  // Clearing them lets the divider check below speak of this build only.
  passwordTile_ = nullptr;
  deleteTile_ = nullptr;
  card_ = new SettingsCard({}, this);
  card_->setObjectName(QStringLiteral("AccountSettingsCard"));
  column_->addWidget(card_);

  // Calling an empty std::function throws, so a missing currentUser is treated as nobody signed
  // in.
  const std::optional<IdentityUser> user = deps_.currentUser ? deps_.currentUser() : std::nullopt;
  if (user && !user->email.isEmpty()) {
    // The temporary service lives only to the end of this statement, so just the bool is kept.
    // Without a factory the answer is false and the row offers to set a password; a factory that
    // is given must return a service, as its result is used directly.
    const bool hasPassword = deps_.makeEmailAuth && deps_.makeEmailAuth()->currentUserUsesPassword();
    SettingsTile::Config row;
    row.icon = &HugeIcons::lockPassword;
    row.title = hasPassword ? l10n.pick(u"تغيير كلمة المرور", u"Change password")
                            : l10n.pick(u"تعيين كلمة مرور", u"Set a password");
    row.subtitle = passwordSettingsHeading(l10n, hasPassword, user->email);
    row.onTap = [this] { openPasswordSettings(); };
    passwordTile_ = new SettingsTile(std::move(row), card_);
    passwordTile_->setObjectName(QStringLiteral("AccountPasswordTile"));
    card_->addChild(passwordTile_);
  }
  if (user) {
    // The line separates two rows, so an account without an e-mail address, which has only the
    // delete row, gets none.
    if (passwordTile_) card_->addChild(new SettingsDivider(card_));
    const QColor error = AppTheme::current().scheme.error;
    SettingsTile::Config row;
    row.icon = &HugeIcons::delete02;
    row.title = l10n.pick(u"حذف الحساب", u"Delete Account");
    row.subtitle = l10n.pick(u"حذف حسابك وكل بياناتك بشكل نهائي", u"Permanently delete your account and all your data");
    row.color = error;
    // While a deletion runs the row gets a spinner and no tap handler, so it cannot start a second
    // one.
    if (deleting_) {
      auto* spinner = new CircularSpinner(kAccountSpinnerSize, 2.0);
      spinner->setObjectName(QStringLiteral("AccountDeleteSpinner"));
      spinner->setColors(error, QColor());
      row.trailing = spinner;
    } else {
      row.onTap = [this] { confirmAndDeleteAccount(); };
    }
    deleteTile_ = new SettingsTile(std::move(row), card_);
    deleteTile_->setObjectName(QStringLiteral("AccountDeleteTile"));
    card_->addChild(deleteTile_);
  }
  // With nobody signed in the card has no rows and is hidden, leaving only the header.
  card_->setVisible(user.has_value());
}

void AccountSettingsSection::openPasswordSettings() {
  if (!deps_.openPasswordSettings) return;
  std::weak_ptr<bool> alive = alive_;
  // The page may close after this section is gone, so alive is tested before refresh(). The
  // rebuild can turn "Set a password" into "Change password"; closing without saving changes
  // nothing.
  deps_.openPasswordSettings(this, [this, alive](bool saved) {
    if (saved && !alive.expired()) refresh();
  });
}

void AccountSettingsSection::confirmAndDeleteAccount() {
  if (deleting_) return;
  // The answer's language is the one of the moment the question is asked.
  const bool english = AppLocalizations::of(this).isEnglish();
  // Holds just a bool and returns its own QString, so copies can travel into the later callbacks
  // without referring to this widget or to the localizations object.
  const auto pick = [english](QStringView ar, QStringView en) { return (english ? en : ar).toString(); };
  const QString message = pick(u"هل أنت متأكد من حذف حسابك؟", u"Are you sure you want to delete your account?") +
                          QStringLiteral("\n\n") +
                          pick(u"سيؤدي حذف الحساب إلى حذف حسابك وبياناتك المرتبطة به.",
                               u"Deleting your account will remove your account and its associated data.") +
                          QStringLiteral("\n") + pick(u"لا يمكن التراجع عن هذا الإجراء.", u"This action cannot be undone.");
  std::weak_ptr<bool> alive = alive_;
  // The dialog answers through a future, so this method returns while the question is still open
  // and the rest happens in the continuation.
  ConfirmationDialog::show(this, pick(u"حذف الحساب", u"Delete Account"), message, pick(u"إلغاء", u"Cancel"),
                           pick(u"حذف الحساب", u"Delete Account"), /*isDestructive=*/true)
      .then(this, [this, alive, pick](bool yes) {
        // alive comes before deleting_ and deps_ because those are members of the widget.
        // deleting_ is tested again since another confirmation may have started a deletion while
        // this dialog was open.
        if (!yes || alive.expired() || deleting_ || !deps_.deleteAccount) return;
        deleting_ = true;
        // Rebuilt before the service is called, so the spinner is in place however quickly the
        // deletion ends.
        refresh();
        QFuture<AccountDeletionResult> deletion;
        try {
          // A call that throws at once is turned into a failed future, so it ends in the same
          // handler as a failure that comes later.
          deletion = deps_.deleteAccount();
        } catch (...) {
          deletion = failedFuture<AccountDeletionResult>(std::current_exception());
        }
        whenFinished(deletion, [this, alive, pick](const QFuture<AccountDeletionResult>& done) {
          if (alive.expired()) return;
          // An empty reason means success. Starting from server makes a future that ended in an
          // error count as a failure, since only a proper result replaces this value.
          std::optional<AccountDeletionFailureReason> reason = AccountDeletionFailureReason::server;
          if (const std::exception_ptr error = futureError(done)) {
            // The service reports failures as values; an error is a fault of
            // its own, shown like any other failed deletion.
            qWarning().noquote() << "[AccountSettings] delete failed: " + errorText(error);
          } else {
            reason = done.result().failureReason;
          }
          if (!reason) {
            // deleting_ stays true after success, so the delete row keeps its spinner and stays
            // untappable while the app moves to the login page.
            if (deps_.go) deps_.go(QStringLiteral("/login"));
            return;
          }
          // Cleared before refresh(), which reads it to give the row its tap handler back for
          // another try.
          deleting_ = false;
          refresh();
          // Only the network reason has advice of its own; the other reasons, and an error of the
          // future, share the general message.
          AppSnackBar::showInfo(this, *reason == AccountDeletionFailureReason::network
                                          ? pick(u"تحقق من اتصال الإنترنت وحاول مرة أخرى.",
                                                 u"Check your internet connection and try again.")
                                          : pick(u"تعذر حذف الحساب. حاول مرة أخرى لاحقاً.",
                                                 u"Unable to delete your account. Please try again later."));
        });
      });
}

void AccountSettingsSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are fixed when the rows are built, so a new language needs a rebuild. A running
  // deletion keeps its spinner through it, because deleting_ is not touched.
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace quorvi
