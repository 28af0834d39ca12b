/*
 * Builds the card with the finance reset and clear-all rows, and runs the clear itself. A press on
 * the clear row leads through two dialogs, and each answer is checked again against the card's
 * state before the next step. After the second yes, `clearing_` is set and the work starts one
 * event loop turn later, on the same thread. The work runs in a fixed order: clear the data, prune
 * the certificate images, tell the user, navigate. `clearing_` is the shared state that refuses a
 * second request and marks the row as busy, also on a row made anew by a language change.
 */
#include "features/settings/presentation/data_backup/data_management_card.h"

#include "core/di/async_support.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "features/certificates/domain/repositories/certificate_settings_repository.h"
#include "features/finance/presentation/pages/finance_reset_screen.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/settings/presentation/data_backup/backup_action_row.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace quorvi {

namespace {

constexpr MaterialIcon kDataManagementIcon{0xe1db, MaterialIconStyle::rounded};        // storage
constexpr MaterialIcon kDataFinanceResetIcon{0xe25c, MaterialIconStyle::rounded};      // money_off
constexpr MaterialIcon kDataClearAllIcon{0xe92b, MaterialIconStyle::rounded};          // delete_forever
constexpr MaterialIcon kDataClearWarningIcon{0xe002, MaterialIconStyle::rounded};      // warning

// Reads the theme at each call. The dialog title is given the function itself, while the dialog
// icon gets the colour of the moment the dialog is made.
QColor dataClearRed() { return AppSemanticColors::of(AppTheme::current().scheme).destructive; }

}  // namespace

// Binds the card to the service container. The database and the certificate repository are looked
// up for registration once, here, whereas the finance reset checks its cubits on each press.
DataManagementCard::Dependencies DataManagementCard::Dependencies::defaults(
    std::function<void(const QString& location)> go) {
  Dependencies deps;
  // The lambda below holds its own share of the database, so the object outlives a later change in
  // the container. With no database registered the pointer stays null, and the clear then throws
  // instead of reporting success.
  std::shared_ptr<AppDatabase> db = sl().isRegistered<AppDatabase>() ? sl().getShared<AppDatabase>() : nullptr;
  deps.clearAllUserData = [db] {
    if (!db) throw std::runtime_error("no account database is open");
    db->clearAllUserData();
  };
  // Left empty when the repository is not registered; `runClear` takes that as a skipped step, not
  // as a failure.
  if (sl().isRegistered<CertificateSettingsRepository>()) {
    deps.pruneUnusedAssets = [] {
      const Result<int> pruned = sl().get<CertificateSettingsRepository>().pruneUnusedAssets();
      // The repository reports failure in its result. It is turned into an exception here because
      // `runClear` learns of a failed step only by catching.
      if (!pruned) throw std::runtime_error(pruned.error().message().toStdString());
    };
  }
  deps.openFinanceReset = [](QWidget* context) {
    // Both cubits must be registered before the page is pushed; otherwise the press ends in an
    // error message on the card.
    if (!sl().isRegistered<StudentsCubit>() || !sl().isRegistered<GroupsCubit>()) {
      AppSnackBar::showError(context, AppLocalizations::current().pick(u"حدث خطأ", u"An error occurred"));
      return;
    }
    FinanceResetScreen::push(context);
  };
  deps.go = std::move(go);
  return deps;
}

DataManagementCard::DataManagementCard(Dependencies deps, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("DataManagementCard"));
  build();
}

// Makes a whole new body with new rows, from the constructor and again on a language change, since
// the texts are picked when a row is made. `financeReset_` and `clearAll_` point to the newest
// rows afterwards.
void DataManagementCard::build() {
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(backupCardHeader(kDataManagementIcon, l10n.pick(u"إدارة البيانات", u"Data Management"),
                                     [] { return AppTheme::current().scheme.error; }, true, body));
  column->addSpacing(4);
  financeReset_ = new BackupActionRow(kDataFinanceResetIcon, l10n.pick(u"تصفير الماليات", u"Finance Reset"),
                                      l10n.pick(u"حذف البيانات المالية فقط دون حذف الطلاب أو المجموعات",
                                                u"Delete financial data only without deleting students or groups"),
                                      body);
  financeReset_->setObjectName(QStringLiteral("DataFinanceReset"));
  financeReset_->setIconColor(AppSemanticColors::of(AppTheme::current().scheme).due);
  connect(financeReset_, &QAbstractButton::clicked, this, &DataManagementCard::openFinanceReset);
  column->addWidget(financeReset_);
  clearAll_ = new BackupActionRow(kDataClearAllIcon, l10n.pick(u"مسح جميع البيانات", u"Clear All Data"),
                                  l10n.pick(u"يحذف الطلاب والمجموعات والحضور والماليات والتقارير من هذا الجهاز",
                                            u"Deletes students, groups, attendance, finances, and reports from this device"),
                                  body);
  clearAll_->setObjectName(QStringLiteral("DataClearAll"));
  clearAll_->setDestructive(true);
  // The row may be made while a clear is pending, after a language change, so the busy mark is
  // taken from `clearing_` and not assumed to be off.
  clearAll_->setBusy(clearing_);
  connect(clearAll_, &QAbstractButton::clicked, this, &DataManagementCard::requestClearAll);
  column->addWidget(clearAll_);
  setChild(body);
}

void DataManagementCard::openFinanceReset() {
  if (deps_.openFinanceReset) deps_.openFinanceReset(this);
}

// Makes one dialog for both questions. `final` changes the title, the confirm label and the object
// name; the message, the backup advice and the answers stay the same.
QFuture<bool> DataManagementCard::askClearAll(QWidget* context, bool final) {
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* message = new StyledText(
      l10n.pick(u"سيتم حذف بيانات الطلاب والمجموعات والحضور والماليات والتقارير من هذا الجهاز.\nإعدادات التطبيق والحساب ستظل محفوظة.",
                u"Student, group, attendance, finance, and report data will be deleted from this device.\nApp and account settings will remain saved."),
      themetext::font(&AppTextTheme::bodyMedium), themetext::color(&AppColorScheme::onSurfaceVariant), content);
  message->setObjectName(QStringLiteral("DataClearMessage"));
  message->setMaxLines(0);
  message->setHeightFactor(1.5);
  column->addWidget(message);
  auto* advice = new StyledText(l10n.pick(u"ننصح بإنشاء نسخة احتياطية قبل مسح البيانات.",
                                          u"We recommend creating a backup before clearing data."),
                                themetext::font(&AppTextTheme::bodyMedium, std::nullopt, QFont::Bold),
                                themetext::color(&AppColorScheme::onSurface), content);
  advice->setObjectName(QStringLiteral("DataClearAdvice"));
  advice->setMaxLines(0);
  column->addWidget(advice);

  auto* cancel = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::outlined, AppButtonSize::md);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setOnPressed([cancel] { AppDialog::closeWith(cancel, false); });
  auto* confirm = new AppButton(final ? l10n.pick(u"حذف", u"Delete") : l10n.pick(u"متابعة", u"Continue"),
                                AppButtonVariant::danger, AppButtonSize::md);
  confirm->setObjectName(QStringLiteral("confirmButton"));
  confirm->setOnPressed([confirm] { AppDialog::closeWith(confirm, true); });
  auto* dialog = new AppDialog(kDataClearWarningIcon, dataClearRed(),
                               final ? l10n.pick(u"مسح جميع البيانات نهائيًا", u"Clear all data permanently")
                                     : l10n.pick(u"مسح جميع البيانات", u"Clear All Data"),
                               content, {cancel, confirm});
  dialog->setObjectName(final ? QStringLiteral("DataClearFinalDialog") : QStringLiteral("DataClearFirstDialog"));
  dialog->setLayoutDirection(l10n.layoutDirection());
  dialog->titleText()->setColorFn(dataClearRed);
  return AppDialog::showForAnswer(context, dialog, /*barrierDismissible=*/true);
}

// False also when a parent is hidden, for example when another page of a stack covers this one, so
// it says more than that the card exists.
bool DataManagementCard::stillShown() const { return isVisible(); }

// Nothing is deleted in this call; it only opens the first question and returns. The same four
// conditions are tested after both answers, because while a dialog is open the card can be
// destroyed, hidden or already clearing through another request.
void DataManagementCard::requestClearAll() {
  if (clearing_) return;
  QPointer<DataManagementCard> self(this);
  askClearAll(this, false).then(this, [self](bool yes) {
    if (!yes || !self || !self->stillShown() || self->clearing_) return;
    askClearAll(self, true).then(self.data(), [self](bool sure) {
      if (!sure || !self || !self->stillShown() || self->clearing_) return;
      // Set before the timer is started, so a request that arrives in the turn between is already
      // refused.
      self->clearing_ = true;
      self->clearAll_->setBusy(true);
      // The next turn lets the progress mark show before the work holds the thread.
      QTimer::singleShot(0, self.data(), [self] {
        if (self) self->runClear();
      });
    });
  });
}

// Runs the clear on the calling thread. The data step decides between success and failure; what
// follows it cannot undo the deletion.
void DataManagementCard::runClear() {
  const AppLocalizations& l10n = AppLocalizations::current();
  QPointer<DataManagementCard> self(this);
  // Captures by reference, which holds because it is called only within this method. The log line
  // is written in either case, the message only if the card still exists and is visible.
  const auto failed = [&](const std::exception_ptr& error) {
    qWarning().noquote() << "Clear all data failed: " + errorText(error);
    if (self && self->stillShown()) AppSnackBar::showError(self, l10n.pick(u"حدث خطأ", u"An error occurred"));
  };
  try {
    if (!deps_.clearAllUserData) throw std::runtime_error("no account database is open");
    deps_.clearAllUserData();
  } catch (...) {
    failed(std::current_exception());
    // Leaves before the pruning: the data may still be there, and so may its uses of the images.
    // The row is released so that the user can try again.
    endClear();
    return;
  }
  // A failure here is only logged. The user's data is already gone, so the success message still
  // follows.
  if (deps_.pruneUnusedAssets) {
    try {
      deps_.pruneUnusedAssets();
    } catch (...) {
      qWarning().noquote() << "Certificate asset cleanup after clear-all failed: " +
                                  errorText(std::current_exception());
    }
  } else {
    qInfo().noquote() << "Certificate asset cleanup after clear-all skipped: no certificate image store";
  }
  try {
    if (stillShown()) {
      // Shown before the navigation, which may take this card away.
      AppSnackBar::showInfo(this, l10n.pick(u"تم مسح جميع البيانات بنجاح", u"All data cleared successfully"));
      if (deps_.go) deps_.go(QStringLiteral("/dashboard"));
    }
  } catch (...) {
    failed(std::current_exception());
  }
  // `go` may have destroyed the card, so `self` is asked before a member is touched.
  if (self) endClear();
}

void DataManagementCard::endClear() {
  clearing_ = false;
  if (clearAll_) clearAll_->setBusy(false);
}

void DataManagementCard::changeEvent(QEvent* event) {
  AppCard::changeEvent(event);
  // `clearAll_` is null until the first build, so an earlier event builds nothing.
  if (event->type() == QEvent::LanguageChange && clearAll_) build();
}

}  // namespace quorvi
