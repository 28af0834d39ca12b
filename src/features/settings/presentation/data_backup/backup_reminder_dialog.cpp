/*
 * Asks the user, after a short wait, whether to make a local backup, and starts one if they agree.
 * The service decides whether a reminder is due; the page is then checked again when the wait
 * ends, since it may have been closed or hidden meanwhile. One shared promise is carried through
 * the wait and the dialog, and each way out finishes it so that callers are not left waiting. A
 * backup started from the dialog runs on after the dialog has closed, and its outcome is reported
 * on the page that asked.
 */
#include "features/settings/presentation/data_backup/backup_reminder_dialog.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/services/backup_restore_service.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QPromise>
#include <QVBoxLayout>

#include <chrono>

namespace quorvi {

namespace {

constexpr MaterialIcon kReminderCloudUploadIcon{0xe2c3, MaterialIconStyle::rounded};  // cloud_upload
constexpr std::chrono::milliseconds kReminderWait{2000};

// With no recorded backup the text says that none was made yet; otherwise the already formatted
// date is set into the sentence.
QString reminderMessage(const std::optional<QString>& lastBackup) {
  const AppLocalizations& l10n = AppLocalizations::current();
  if (!lastBackup) {
    return l10n.pick(u"لم يتم إنشاء أي نسخة احتياطية بعد. هل تريد إنشاء واحدة الآن؟",
                     u"You haven't created any backup yet. Would you like to create one now?");
  }
  // The date reads left to right inside the Arabic sentence.
  const QString date = QChar(0x200E) + *lastBackup + QChar(0x200E);
  return l10n.isEnglish() ? QStringLiteral("Your last backup was on ") + date +
                                QStringLiteral(". Would you like to create a new one?")
                          : QStringLiteral("آخر نسخة احتياطية كانت في ") + date +
                                QStringLiteral(". هل تريد إنشاء نسخة جديدة؟");
}

}  // namespace

// The service stays null when none is registered, which showIfNeeded() treats the same as no
// reminder being due.
BackupReminderDialog::Dependencies BackupReminderDialog::Dependencies::defaults() {
  Dependencies deps;
  if (sl().isRegistered<BackupRestoreService>()) deps.service = sl().getShared<BackupRestoreService>();
  deps.delay = qtDelayScheduler();
  return deps;
}

QFuture<void> BackupReminderDialog::showIfNeeded(QWidget* context) {
  return showIfNeeded(context, Dependencies::defaults());
}

QFuture<void> BackupReminderDialog::showIfNeeded(QWidget* context, Dependencies deps) {
  // QPromise can be moved but not copied, so it is shared to let both nested callbacks hold it. It
  // also has to outlive this function, which returns before the wait is over.
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> done = promise->future();
  promise->start();
  std::shared_ptr<BackupRestoreService> service = std::move(deps.service);
  // The null check must come first, as the next condition calls the service. The returned future
  // is already finished on this path.
  if (!service || !service->shouldShowReminder() || !deps.delay) {
    promise->finish();
    return done;
  }
  // The page can be destroyed during the two seconds, which turns this pointer null instead of
  // leaving it dangling.
  QPointer<QWidget> page(context);
  // The wait is held by its own callback until it fires.
  auto wait = std::make_shared<Subscription>();
  *wait = deps.delay(kReminderWait, [promise, page, service, wait] {
    // Leaving without markReminderShown() means a reminder that was not seen is not recorded as
    // shown.
    if (!page || !page->isVisible()) {
      promise->finish();
      return;
    }
    AppDialogOverlay* overlay = AppDialog::show(page, build(service, page), /*barrierDismissible=*/true);
    // Whatever closed it, the next reminder counts from now.
    QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [promise, service](const QVariant&) {
      // Recorded before the promise finishes, so whoever waits on the future finds the reminder
      // already marked.
      service->markReminderShown();
      promise->finish();
    });
  });
  return done;
}

// Accepts a null service: the message then reads as if no backup existed, and the create and stop
// buttons merely close the dialog.
AppDialog* BackupReminderDialog::build(const std::shared_ptr<BackupRestoreService>& service, QWidget* context) {
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* message = new StyledText(reminderMessage(service ? service->lastBackupFormattedDate() : std::nullopt),
                                 themetext::font(&AppTextTheme::bodyMedium),
                                 themetext::color(&AppColorScheme::onSurfaceVariant), content);
  message->setObjectName(QStringLiteral("BackupReminderMessage"));
  message->setMaxLines(0);
  message->setHeightFactor(1.5);
  message->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(message);
  column->addSpacing(8);

  // The backup can finish long after the dialog is gone, so its callback holds the page, guarded,
  // and not a widget of the dialog.
  QPointer<QWidget> page(context);
  auto* create = new AppButton(l10n.pick(u"إنشاء نسخة الآن", u"Create Backup Now"), AppButtonVariant::primary,
                               AppButtonSize::md, content);
  create->setObjectName(QStringLiteral("BackupReminderCreate"));
  create->setButtonIcon(kReminderCloudUploadIcon);
  create->setFullWidth(true);
  create->setDefault(true);
  // The dialog closes first, so the user does not wait in front of it while the export runs. The
  // callback captures its own copies of the service and the page pointer for what follows.
  create->setOnPressed([create, service, page] {
    AppDialog::closeWith(create, QStringLiteral("create"));
    if (!service) return;
    QFuture<std::optional<QString>> written = service->exportDatabase();
    whenFinished(written, [page](const QFuture<std::optional<QString>>& done) {
      // The order matters: result() would rethrow a stored exception and needs a result to exist,
      // so both are ruled out first. A failed future, one without a result and one holding nullopt
      // all count as not created.
      const bool created = !futureError(done) && done.resultCount() > 0 && done.result().has_value();
      // This skips just the message; the export itself has already ended, whether or not the page
      // is still there.
      if (!page || !page->isVisible()) return;
      const AppLocalizations& texts = AppLocalizations::current();
      if (!created) {
        // The service keeps the reason in its log; the teacher is told it did not work.
        AppSnackBar::showError(page, texts.pick(u"تعذر إنشاء النسخة الاحتياطية، حاول مرة أخرى",
                                                u"Couldn't create the backup. Try again."));
        return;
      }
      AppSnackBar::showInfo(page, texts.pick(u"تم إنشاء النسخة الاحتياطية بنجاح", u"Backup created successfully"));
    });
  });
  column->addWidget(create);

  auto* later = new AppButton(l10n.pick(u"تذكيري لاحقاً", u"Remind Me Later"), AppButtonVariant::outlined,
                              AppButtonSize::md, content);
  later->setObjectName(QStringLiteral("BackupReminderLater"));
  later->setFullWidth(true);
  later->setOnPressed([later] { AppDialog::closeWith(later, QStringLiteral("later")); });
  column->addWidget(later);

  auto* stop = new AppButton(l10n.pick(u"إيقاف التذكيرات", u"Stop Reminders"), AppButtonVariant::text,
                             AppButtonSize::sm, content);
  stop->setObjectName(QStringLiteral("BackupReminderStop"));
  // The button is looked at again after the service call, so it is held by a guarded pointer that
  // turns null if the button is deleted.
  QPointer<AppButton> stopGuard(stop);
  stop->setOnPressed([stopGuard, service] {
    // Stored before the dialog closes, so the code that runs on closing already meets the new
    // interval.
    if (service) service->setReminderInterval(0);
    if (stopGuard) AppDialog::closeWith(stopGuard, QStringLiteral("stop"));
  });
  column->addWidget(stop, 0, Qt::AlignHCenter);

  // The three buttons are part of the content column, so they stack under the message.
  auto* dialog = new AppDialog(kReminderCloudUploadIcon, AppTheme::current().scheme.primary,
                               l10n.pick(u"حان وقت النسخ الاحتياطي", u"Time for a Backup"), content, {});
  dialog->setObjectName(QStringLiteral("BackupReminderDialog"));
  dialog->setLayoutDirection(l10n.layoutDirection());
  return dialog;
}

}  // namespace quorvi
