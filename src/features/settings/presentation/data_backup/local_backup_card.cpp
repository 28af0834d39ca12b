/*
 * Builds the card with the rows for managing, restoring and undoing a restore, and carries a
 * restore from the question to the restart dialog. Restore and undo share one path:
 * `askThenRestore` asks, marks the row as busy and starts the service, and `afterRestore` handles
 * the outcome. `restoring_` lets one of the two run at a time. The follow-up works on its own
 * copies of the window, the cloud lookup and the exit, so it can finish after the card is
 * destroyed.
 */
#include "features/settings/presentation/data_backup/local_backup_card.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/platform/app_exit.h"
#include "core/services/backup_restore_service.h"
#include "core/services/cloud_backup_service.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/settings/presentation/data_backup/backup_action_row.h"
#include "features/settings/presentation/restore_restart_dialog.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kLocalBackupFolderIcon{0xe2c7, MaterialIconStyle::rounded};   // folder
constexpr MaterialIcon kLocalBackupManageIcon{0xe2c8, MaterialIconStyle::rounded};   // folder_open
constexpr MaterialIcon kLocalBackupRestoreIcon{0xe8ba, MaterialIconStyle::rounded};  // settings_backup_restore
constexpr MaterialIcon kLocalBackupUndoIcon{0xe166, MaterialIconStyle::rounded};     // undo

}  // namespace

// The backup service is taken once and may stay null, in which case the card shows no undo row and
// a confirmed restore does nothing.
LocalBackupCard::Dependencies LocalBackupCard::Dependencies::defaults(
    std::function<void(std::function<void()> closed)> openBackupManagement) {
  Dependencies deps;
  if (sl().isRegistered<BackupRestoreService>()) deps.service = sl().getShared<BackupRestoreService>();
  // A lookup, not a stored pointer: it is called when a restore has succeeded, and so finds the
  // service registered at that time.
  deps.cloud = []() -> std::shared_ptr<CloudBackupService> {
    return sl().isRegistered<CloudBackupService>() ? sl().getShared<CloudBackupService>() : nullptr;
  };
  deps.openBackupManagement = std::move(openBackupManagement);
  deps.exit = std::make_shared<ProcessAppExit>();
  return deps;
}

LocalBackupCard::LocalBackupCard(Dependencies deps, std::function<void()> onStatusChanged, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, parent),
      deps_(std::move(deps)),
      onStatusChanged_(std::move(onStatusChanged)) {
  setObjectName(QStringLiteral("LocalBackupCard"));
  build();
}

// Makes the body and the three rows anew, from the constructor and on a language change.
void LocalBackupCard::build() {
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(backupCardHeader(kLocalBackupFolderIcon, l10n.pick(u"النسخ المحلي", u"Local Backup"),
                                     [] { return AppTheme::current().scheme.primary; }, false, body));
  auto* line = new StyledText(l10n.pick(u"احفظ نسخة على جهازك أو شاركها للاحتفاظ بها يدويًا",
                                        u"Save a copy on your device or share it for manual keeping"),
                              themetext::font(&AppTextTheme::bodyMedium),
                              themetext::color(&AppColorScheme::onSurfaceVariant), body);
  line->setObjectName(QStringLiteral("LocalBackupLine"));
  line->setMaxLines(0);
  column->addWidget(line);
  column->addSpacing(4);

  manage_ = new BackupActionRow(kLocalBackupManageIcon, l10n.pick(u"إدارة النسخ المحفوظة", u"Manage Backups"), {}, body);
  manage_->setObjectName(QStringLiteral("LocalBackupManage"));
  connect(manage_, &QAbstractButton::clicked, this, &LocalBackupCard::openManagement);
  column->addWidget(manage_);
  restore_ = new BackupActionRow(kLocalBackupRestoreIcon, l10n.pick(u"استعادة نسخة احتياطية", u"Restore Backup"), {},
                                 body);
  restore_->setObjectName(QStringLiteral("LocalBackupRestore"));
  connect(restore_, &QAbstractButton::clicked, this, &LocalBackupCard::requestRestore);
  column->addWidget(restore_);
  undo_ = new BackupActionRow(kLocalBackupUndoIcon, l10n.pick(u"التراجع عن آخر استعادة", u"Undo last restore"), {},
                              body);
  undo_->setObjectName(QStringLiteral("LocalBackupUndo"));
  connect(undo_, &QAbstractButton::clicked, this, &LocalBackupCard::requestUndo);
  column->addWidget(undo_);
  setChild(body);
  // New rows know nothing of a running restore or of a pre-restore copy, so both are applied again
  // after each build.
  showRunning();
  refresh();
}

// Sets both rows from `restoring_`, so marking one as busy also clears the other, and
// `Running::none` clears both.
void LocalBackupCard::showRunning() {
  restore_->setBusy(restoring_ == Running::restore);
  undo_->setBusy(restoring_ == Running::undo);
}

// Hides the undo row unless a copy is found for certain: without a service, or when the lookup
// throws, `hasCopy` stays false.
void LocalBackupCard::refresh() {
  bool hasCopy = false;
  if (deps_.service) {
    try {
      hasCopy = deps_.service->latestPreRestoreCopy().has_value();
    } catch (const std::exception& e) {
      qWarning().noquote() << "Pre-restore copy lookup failed: " + QString::fromUtf8(e.what());
    }
  }
  undo_->setVisible(hasCopy);
}

void LocalBackupCard::openManagement() {
  if (!deps_.openBackupManagement) return;
  QPointer<LocalBackupCard> self(this);
  // The backups page may be closed after this card is gone, so the callback checks the card before
  // it reports a change.
  deps_.openBackupManagement([self] {
    if (self && self->onStatusChanged_) self->onStatusChanged_();
  });
}

void LocalBackupCard::requestRestore() {
  const AppLocalizations& l10n = AppLocalizations::current();
  askThenRestore(l10n.pick(u"تأكيد الاستعادة", u"Confirm Restore"),
                 l10n.pick(u"استعادة نسخة احتياطية سيؤدي إلى مسح بياناتك الحالية. هل أنت متأكد؟",
                           u"Restoring a backup will erase your current data. Are you sure?"),
                 false);
}

void LocalBackupCard::requestUndo() {
  const AppLocalizations& l10n = AppLocalizations::current();
  askThenRestore(l10n.pick(u"التراجع عن آخر استعادة", u"Undo last restore"),
                 l10n.pick(u"سيتم إرجاع البيانات كما كانت قبل آخر عملية استعادة، مع الاحتفاظ بنسخة من البيانات الحالية. هل تريد المتابعة؟",
                           u"Your data will go back to how it was before the last restore, and a copy of the current data is kept. Continue?"),
                 true);
}

bool LocalBackupCard::stillShown() const { return isVisible(); }

// Shared by `requestRestore` and `requestUndo`; `undo` picks the service call and the row that is
// marked. It returns as soon as the question is open, and the rest runs in the callbacks.
void LocalBackupCard::askThenRestore(const QString& title, const QString& message, bool undo) {
  // One restore at a time: its row shows it runs.
  if (isRestoring()) return;
  const AppLocalizations& l10n = AppLocalizations::current();
  QPointer<LocalBackupCard> self(this);
  ConfirmationDialog::show(this, title, message, l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"متابعة", u"Continue"))
      .then(this, [self, undo](bool yes) {
        // The card may have been destroyed or hidden while the question was open. Without a
        // service a yes ends here, before a row is marked as busy.
        if (!yes || !self || !self->stillShown() || !self->deps_.service) return;
        // Asked a second time because another restore may have started while this question was
        // open.
        if (self->isRestoring()) return;
        self->restoring_ = undo ? Running::undo : Running::restore;
        self->showRunning();
        // The follow-up belongs to the window: the database is swapped
        // whether or not the page is still there when the restore ends.
        FollowUp followUp{self->window(), self->deps_.cloud, self->deps_.exit};
        // Copies what it needs, since it runs after this callback has returned. The busy mark is
        // cleared only on a living card, but the follow-up happens either way.
        const auto done = [self, followUp](bool succeeded) {
          if (self) {
            self->restoring_ = Running::none;
            self->showRunning();
          }
          afterRestore(self, followUp, succeeded);
        };
        if (undo) {
          whenFinished(self->deps_.service->undoLastRestore(), [done](const QFuture<RestoreResult>& result) {
            // The order matters: a future that failed or was cancelled may hold no result, so the
            // error and the count are checked before `result()` is read.
            done(!futureError(result) && result.resultCount() > 0 && result.result().succeeded());
          });
        } else {
          whenFinished(self->deps_.service->restoreDatabase(), [done](const QFuture<bool>& restored) {
            done(!futureError(restored) && restored.resultCount() > 0 && restored.result());
          });
        }
      });
}

// Static, so that it runs without a card. On failure it only shows a message; on success it
// forgets the cloud baseline first and then calls `finish`.
void LocalBackupCard::afterRestore(QPointer<LocalBackupCard> card, FollowUp followUp, bool succeeded) {
  // Chosen anew at each call: the card while it is visible, otherwise the window the restore
  // started from, and null once that is gone too.
  const auto host = [card, window = followUp.window]() -> QWidget* {
    if (card && card->stillShown()) return card;
    return window.data();
  };
  if (!succeeded) {
    if (QWidget* on = host()) {
      AppSnackBar::showInfo(on, AppLocalizations::current().pick(u"فشل في استعادة النسخة الاحتياطية.",
                                                                 u"Failed to restore backup."));
    }
    return;
  }
  // The status is refreshed before the dialog opens, and only through a visible card. The dialog
  // does not depend on the card.
  const auto finish = [card, host, exit = followUp.exit] {
    if (card && card->stillShown() && card->onStatusChanged_) {
      // A copy: the page's rebuild may replace the card.
      const std::function<void()> notify = card->onStatusChanged_;
      notify();
    }
    // Asked after `notify`, which may have replaced the card; the window then takes its place.
    QWidget* on = host();
    if (!on || !exit) return;
    showRestoreRestartDialog(on, exit);
  };
  const std::shared_ptr<CloudBackupService> cloud = followUp.cloud ? followUp.cloud() : nullptr;
  // With no cloud service there is no baseline to forget, so the restart dialog comes at once.
  if (!cloud) {
    finish();
    return;
  }
  whenFinished(cloud->forgetCloudBaseline(), [finish](const QFuture<void>& forgotten) {
    if (const std::exception_ptr error = futureError(forgotten)) {
      qWarning().noquote() << "Forgetting the cloud baseline after a restore failed: " + errorText(error);
    }
    // Reached also after an error, which is only logged: the database has been restored by now,
    // and the restart is still needed.
    finish();
  });
}

void LocalBackupCard::changeEvent(QEvent* event) {
  AppCard::changeEvent(event);
  // `manage_` is null until the first build, so an earlier event is ignored.
  if (event->type() == QEvent::LanguageChange && manage_) build();
}

}  // namespace quorvi
