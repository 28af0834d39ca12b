/*
 * Puts the backup status, cloud, local backup and data cards into one scrolling page, with a
 * notice below them when workspace changes could not be applied here. Services are looked up in
 * one place and turned into plain functions, so the page itself works with whatever subset it is
 * given. Cards report a changed backup through a callback, on which the page reads the dates
 * again. The notice follows the same pattern: a retry runs, then the failures are read afresh, so
 * the text reflects the stored state and not the retry's own result.
 */
#include "features/settings/presentation/data_backup/data_and_backup_screen.h"

#include "core/database/app_database.h"
#include "core/database/daos/sync_pull_set_aside_dao.h"
#include "core/di/service_locator.h"
#include "core/services/backup_restore_service.h"
#include "core/services/cloud_backup_service.h"
#include "core/platform/future_support.h"
#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/buttons/app_button.h"
#include "core/workspace_sync/workspace_manual_sync.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kDataBackupMaxWidth = 760;

}  // namespace

QString DataAndBackupScreen::title() { return QStringLiteral("النسخ الاحتياطي والبيانات"); }

// Each service is optional. What is not registered leaves its function empty, and the page or card
// then omits that part or shows that there is nothing.
DataAndBackupScreen::Dependencies DataAndBackupScreen::defaults(Navigation navigation, CloudCardFactory cloudCard) {
  Dependencies deps;
  std::shared_ptr<BackupRestoreService> local =
      sl().isRegistered<BackupRestoreService>() ? sl().getShared<BackupRestoreService>() : nullptr;
  std::shared_ptr<CloudBackupService> cloud =
      sl().isRegistered<CloudBackupService>() ? sl().getShared<CloudBackupService>() : nullptr;
  // The lambda holds a shared pointer, so the service lives at least as long as the function made
  // from it.
  if (cloud) deps.status.lastCloudBackup = [cloud] { return cloud->lastCloudBackupFormattedDate(); };
  if (local) deps.status.lastLocalBackup = [local] { return local->lastBackupFormattedDate(); };
  deps.cloudCard = std::move(cloudCard);
  auto push = navigation.push;
  // Wraps the navigation so that the local card can call it without knowing the route or whether a
  // push function was given. Without one, nothing opens and `closed` is not called.
  deps.local = LocalBackupCard::Dependencies::defaults([push](std::function<void()> closed) {
    if (push) push(QStringLiteral("/backup-management"), std::move(closed));
  });
  deps.data = DataManagementCard::Dependencies::defaults(navigation.go);
  if (sl().isRegistered<WorkspaceManualSync>()) {
    std::shared_ptr<WorkspaceManualSync> manual = sl().getShared<WorkspaceManualSync>();
    deps.retryWorkspace = [manual] { return manual->run(); };
  }
  if (sl().isRegistered<AppDatabase>()) {
    std::shared_ptr<AppDatabase> db = sl().getShared<AppDatabase>();
    // Nullopt and an empty list mean different things: the first says that the failures could not
    // be read, the second that there are none.
    deps.workspaceFailures = [db]() -> std::optional<QStringList> {
      try {
        QStringList lines;
        for (const SyncPullSetAsideEntry& row : db->connection().dao<SyncPullSetAsideDao>().failedRows()) {
          // One line per row, so a row of table "notes" without a recorded error becomes "notes:
          // ".
          lines << row.targetTable + QStringLiteral(": ") + row.lastError.value_or(QString());
        }
        return lines;
      } catch (...) {
        // A database error is turned into a value here, because this is called while the page is
        // being built and an exception would break that off.
        return std::nullopt;
      }
    };
  }
  deps.onBack = std::move(navigation.back);
  return deps;
}

DataAndBackupScreen::DataAndBackupScreen(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("DataAndBackupScreen"));
  // Lets the page itself take keyboard focus, which keyPressEvent() needs to receive Escape
  // directly.
  setFocusPolicy(Qt::StrongFocus);
  const AppLocalizations& l10n = AppLocalizations::current();
  setLayoutDirection(l10n.layoutDirection());
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* bar = new SettingsPageBar(title(), deps_.onBack, this);
  bar->setObjectName(QStringLiteral("DataBackupAppBar"));
  root->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("DataBackupScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* outer = new QWidget(scroll);
  outer->setAutoFillBackground(false);
  auto* centring = new QHBoxLayout(outer);
  centring->setContentsMargins(16, 8, 16, 24);
  auto* inner = new QWidget(outer);
  // Wide windows leave the column centred. With 1000 px, the side margins leave 968, the column
  // takes 760 and 104 stay free on each side.
  inner->setMaximumWidth(kDataBackupMaxWidth);
  centring->addWidget(inner);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  // The cards keep this callback and may use it after asynchronous work, so it checks that the
  // page still exists.
  QPointer<DataAndBackupScreen> self(this);
  const auto onStatusChanged = [self] {
    if (self) self->refreshStatus();
  };
  status_ = new BackupStatusCard(deps_.status, inner);
  column->addWidget(status_);
  // Both an absent factory and one that returns null leave the page without a cloud card.
  cloud_ = deps_.cloudCard ? deps_.cloudCard(onStatusChanged, inner) : nullptr;
  if (cloud_) column->addWidget(cloud_);
  local_ = new LocalBackupCard(deps_.local, onStatusChanged, inner);
  column->addWidget(local_);
  data_ = new DataManagementCard(deps_.data, inner);
  column->addWidget(data_);
  // Rows other devices sent that this one could not apply: the teacher is
  // told, not left to wonder why a change never arrived, and may try again.
  if (deps_.workspaceFailures) {
    workspace_ = new QLabel(inner);
    workspace_->setObjectName(QStringLiteral("DataBackupWorkspaceNotice"));
    workspace_->setWordWrap(true);
    // The notice contains stored error messages, which must not be read as markup if they happen
    // to contain tags.
    workspace_->setTextFormat(Qt::PlainText);
    workspace_->setFont(AppTheme::current().textTheme.bodySmall.font());
    column->addWidget(workspace_);
    // The button exists only if there is also a notice, so the code that updates it checks for
    // null.
    if (deps_.retryWorkspace) {
      workspaceRetry_ = new AppButton(l10n.pick(u"أعد المحاولة الآن", u"Try again now"), AppButtonVariant::outlined,
                                      AppButtonSize::md, inner);
      workspaceRetry_->setObjectName(QStringLiteral("DataBackupWorkspaceRetry"));
      workspaceRetry_->setOnPressed([this] { retryWorkspace(); });
      column->addWidget(workspaceRetry_, 0, Qt::AlignLeading);
    }
    // Called after the button is created, since it decides the visibility of both the notice and
    // the button.
    showWorkspaceFailures();
  }
  column->addStretch(1);
  scroll->setWidget(outer);
  root->addWidget(scroll, 1);
}

// Distinguishes three cases: an unreadable state shows a notice without the button, failures show
// both, and an empty list hides both.
void DataAndBackupScreen::showWorkspaceFailures() {
  if (!workspace_) return;
  const AppLocalizations& l10n = AppLocalizations::current();
  const std::optional<QStringList> failures = deps_.workspaceFailures();
  QString text;
  if (!failures) {
    text = l10n.pick(u"تعذّرت قراءة حالة مزامنة مساحة العمل.", u"The workspace sync state could not be read.");
  } else if (!failures->isEmpty()) {
    const QString count = ArabicNumerals::localize(QString::number(failures->size()),
                                                   l10n.isEnglish() ? u"en" : u"ar");
    // The count is filled in before the rows are appended, so a "%1" inside an error message is
    // left alone. Three failures give the sentence with 3 in it, followed by three lines.
    text = l10n.pick(u"تعذّر تطبيق %1 من تغييرات مساحة العمل على هذا الجهاز، وستُعاد محاولتها عند التحديث:",
                     u"%1 workspace changes could not be applied on this device; they are tried again on refresh:")
               .arg(count) +
           QStringLiteral("\n") + failures->join(QStringLiteral("\n"));
  }
  workspace_->setText(text);
  workspace_->setVisible(!text.isEmpty());
  if (workspaceRetry_) workspaceRetry_->setVisible(failures && !failures->isEmpty());
}

void DataAndBackupScreen::retryWorkspace() {
  // The flag keeps a second press from starting another run while one is under way. It is set
  // before the run starts and cleared when the future finishes.
  if (retrying_ || !deps_.retryWorkspace) return;
  retrying_ = true;
  workspaceRetry_->setLoading(true);
  QPointer<DataAndBackupScreen> self(this);
  // The future is not inspected for success: reading the failures again shows what is left, and
  // the button disappears if nothing is.
  onFinished(deps_.retryWorkspace(), this, [self](const QFuture<void>&) {
    if (!self) return;
    self->retrying_ = false;
    self->workspaceRetry_->setLoading(false);
    self->showWorkspaceFailures();
  });
}

// isVisibleTo() asks whether the button would show if the page did, so the answer is right even
// before the page is on screen. A hidden button is reported as null.
AppButton* DataAndBackupScreen::workspaceRetryButton() const {
  return workspaceRetry_ && workspaceRetry_->isVisibleTo(this) ? workspaceRetry_ : nullptr;
}

QLabel* DataAndBackupScreen::workspaceNotice() const {
  return workspace_ && workspace_->isVisibleTo(this) ? workspace_ : nullptr;
}

// Run when the cloud or local card reports a change.
void DataAndBackupScreen::refreshStatus() {
  // The cards that hold state of their own (cloud, data) are left as they are.
  status_->refresh();
  local_->refresh();
}

void DataAndBackupScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) setLayoutDirection(AppLocalizations::current().layoutDirection());
  QWidget::changeEvent(event);
}

void DataAndBackupScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

void DataAndBackupScreen::keyPressEvent(QKeyEvent* event) {
  // Without a back function Escape goes to the base class, which lets it travel on to the parent.
  // After onBack() the code returns at once and touches no member, as going back may close this
  // page.
  if (event->key() == Qt::Key_Escape && deps_.onBack) {
    deps_.onBack();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quorvi
