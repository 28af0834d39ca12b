/*
 * Shows the backups folder as a page whose body is rebuilt from three fields: loading_,
 * folderPath_ and backups_. load() sets the first and puts up a spinner, then fills the other two
 * on a later turn of the event loop, and showBody() turns whatever they hold into widgets. build()
 * makes the bar and the create button around that body; a language change runs it again without
 * reading the folder. Confirmed deletes and the create sheet's callback both come back through
 * load(), so the page is never patched in place.
 */
#include "features/settings/presentation/backup_management/backup_management_screen.h"

#include "core/di/service_locator.h"
#include "core/platform/folder_picker.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/settings/presentation/backup_management/backup_empty_state_view.h"
#include "features/settings/presentation/backup_management/backup_list_item.h"
#include "features/settings/presentation/backup_management/backup_path_card.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QDebug>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kBackupScreenRefreshIcon{0xe5d5, MaterialIconStyle::rounded};  // refresh
// Cap on the content column, which sits centred in wider windows: in a 1000 px viewport the 16 px
// side margins leave 968, so the column takes 760 with 104 more on each side.
constexpr int kBackupScreenMaxWidth = 760;

QString backupScreenTitle() {
  return AppLocalizations::current().pick(u"إدارة النسخ المحفوظة", u"Manage Backups");
}

}  // namespace

BackupManagementScreen::Dependencies BackupManagementScreen::Dependencies::defaults(std::function<void()> onBack) {
  Dependencies deps;
  deps.tools.service = sl().getShared<BackupRestoreService>();
  deps.tools.folderPicker = std::make_shared<DialogFolderPicker>();
  deps.onBack = std::move(onBack);
  return deps;
}

BackupManagementScreen::BackupManagementScreen(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("BackupManagementScreen"));
  setFocusPolicy(Qt::StrongFocus);
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  root_->setSpacing(0);
  // loading_ starts out true, so build() already puts up the spinner before load() begins the
  // first read.
  build();
  load();
}

void BackupManagementScreen::build() {
  // Empties the page before it is built anew. The create button is not in this layout, so the loop
  // misses it and it is released separately below. deleteLater() keeps the old widgets alive until
  // the event being handled, such as a language change, is done.
  while (QLayoutItem* item = root_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  // The old body is already scheduled for deletion by the loop; with these pointers cleared,
  // showBody() does not try to remove it again.
  body_ = nullptr;
  list_ = nullptr;
  empty_ = nullptr;
  pathCard_ = nullptr;
  if (create_) create_->deleteLater();

  const AppLocalizations& l10n = AppLocalizations::current();
  setLayoutDirection(l10n.layoutDirection());
  auto* bar = new SettingsPageBar(backupScreenTitle(), deps_.onBack, this);
  bar->setObjectName(QStringLiteral("BackupManagementAppBar"));
  auto* refresh = new AppIconButton(kBackupScreenRefreshIcon, 22, l10n.pick(u"تحديث", u"Refresh"), [this] { load(); },
                                    bar);
  refresh->setObjectName(QStringLiteral("BackupManagementRefresh"));
  bar->addAction(refresh);
  root_->addWidget(bar);

  // A child of the page but not of root_, so it floats over the body. It must exist before
  // showBody(), which ends by placing it.
  create_ = new AppButton(l10n.pick(u"إنشاء نسخة احتياطية", u"Create Backup"), AppButtonVariant::primary,
                          AppButtonSize::lg, this);
  create_->setObjectName(QStringLiteral("BackupCreateButton"));
  create_->setButtonIcon(MaterialIcons::add);
  create_->setOnPressed([this] { openCreateOptions(); });
  showBody();
}

void BackupManagementScreen::showBody() {
  // The old body stays alive until the event loop deletes it, so it is taken out of the layout and
  // hidden to keep it from showing beside the new one. The list, empty view and path card live
  // inside it, hence their pointers are cleared too.
  if (body_) {
    root_->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  list_ = nullptr;
  empty_ = nullptr;
  pathCard_ = nullptr;
  if (loading_) {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("BackupManagementLoading"));
    auto* centre = new QVBoxLayout(body_);
    centre->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, body_), 0,
                      Qt::AlignCenter);
  } else {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("BackupManagementScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* outer = new QWidget(scroll);
    auto* centring = new QHBoxLayout(outer);
    // The large bottom margin leaves free space at the end of the scroll for the create button
    // that floats there.
    centring->setContentsMargins(16, 8, 16, 96);
    auto* inner = new QWidget(outer);
    inner->setMaximumWidth(kBackupScreenMaxWidth);
    centring->addWidget(inner);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    pathCard_ = new BackupPathCard(folderPath_, inner);
    column->addWidget(pathCard_);
    column->addSpacing(8);
    auto* label = new StyledText(backupScreenTitle(), themetext::font(&AppTextTheme::titleMedium, std::nullopt, QFont::Bold),
                                 themetext::color(&AppColorScheme::primary), inner);
    label->setObjectName(QStringLiteral("BackupSectionLabel"));
    column->addWidget(label);
    if (backups_.empty()) {
      empty_ = new BackupEmptyStateView(inner);
      column->addWidget(empty_);
    } else {
      list_ = new BackupListView(inner);
      // Hands over a copy. The rows its signals report are looked up in backups_, so both must
      // hold the same order.
      list_->setBackups(backups_);
      connect(list_->item(), &BackupListItem::exportRequested, this, &BackupManagementScreen::requestExport);
      connect(list_->item(), &BackupListItem::deleteRequested, this, &BackupManagementScreen::requestDelete);
      column->addWidget(list_);
    }
    column->addStretch(1);
    scroll->setWidget(outer);
    body_ = scroll;
  }
  root_->addWidget(body_, 1);
  placeCreateButton();
}

void BackupManagementScreen::load() {
  loading_ = true;
  showBody();
  // Only the newest request may deliver. If F5 is pressed twice before the timer fires,
  // generations 1 and 2 are queued; the first finds loadGeneration_ at 2 and returns, and the
  // second does the read.
  const int generation = ++loadGeneration_;
  // Reading the folder is quick; the next turn lets the indicator show first.
  QTimer::singleShot(0, this, [this, generation] {
    if (generation != loadGeneration_) return;
    QString folder;
    std::vector<BackupInfo> backups;
    if (deps_.tools.service) {
      // A throw leaves whatever was read so far: if only the list fails, the folder path is still
      // shown above the empty view. Without a service both stay empty.
      try {
        folder = deps_.tools.service->getBackupsDirectoryPath();
        backups = deps_.tools.service->getBackupsList();
      } catch (const std::exception& e) {
        qWarning().noquote() << "Backup list error: " + QString::fromUtf8(e.what());
      }
    }
    // All three fields are set before showBody(), which reads them to choose between spinner, list
    // and empty view.
    folderPath_ = folder;
    backups_ = std::move(backups);
    loading_ = false;
    showBody();
  });
}

void BackupManagementScreen::requestDelete(int row) {
  if (row < 0 || row >= static_cast<int>(backups_.size())) return;
  // Copied, because a reload while the dialog is open can replace backups_ and leave the row
  // pointing at another backup or past the end.
  const BackupInfo backup = backups_[static_cast<std::size_t>(row)];
  const AppLocalizations& l10n = AppLocalizations::current();
  QPointer<BackupManagementScreen> self(this);
  ConfirmationDialog::show(this, l10n.pick(u"حذف", u"Delete"),
                           l10n.pick(u"هل تريد حذف هذه النسخة الاحتياطية؟", u"Are you sure you want to delete this backup?"),
                           l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"حذف", u"Delete"), /*isDestructive=*/true)
      .then(this, [self, backup](bool yes) {
        if (!yes || !self || !self->deps_.tools.service) return;
        const bool deleted = self->deps_.tools.service->deleteBackup(backup.path);
        // Reloads after a failure as well, so the list again reflects what the service reports.
        self->load();
        const AppLocalizations& texts = AppLocalizations::current();
        if (deleted) {
          AppSnackBar::showInfo(self, texts.pick(u"تم حذف النسخة الاحتياطية", u"Backup deleted"));
        } else {
          AppSnackBar::showError(self, texts.pick(u"تعذر حذف النسخة الاحتياطية", u"Couldn't delete the backup"));
        }
      });
}

void BackupManagementScreen::requestExport(int row) {
  if (row < 0 || row >= static_cast<int>(backups_.size())) return;
  SingleBackupExportSheet::show(this, deps_.tools, backups_[static_cast<std::size_t>(row)]);
}

void BackupManagementScreen::openCreateOptions() {
  QPointer<BackupManagementScreen> self(this);
  // The folder path is the one from the last finished load, still empty during the first. The
  // callback may come after the page is gone, which the QPointer detects.
  BackupExportOptionsSheet::show(this, deps_.tools, folderPath_, [self] {
    if (self) self->load();
  });
}

void BackupManagementScreen::placeCreateButton() {
  // A resize can arrive before build() has made the button.
  if (!create_) return;
  const QSize hint = create_->sizeHint();
  const int margin = 20;
  const QRect ltr(width() - margin - hint.width(), height() - margin - hint.height(), hint.width(), hint.height());
  // The rectangle is worked out for left-to-right and mirrored otherwise: on an 800 px page a 200
  // px button has x = 580, or x = 20 in right-to-left.
  create_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), ltr));
  // Each new body is created later and would otherwise cover the button.
  create_->raise();
  create_->show();
}

void BackupManagementScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

void BackupManagementScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCreateButton();
}

void BackupManagementScreen::keyPressEvent(QKeyEvent* event) {
  // Without a callback, Escape falls through to QWidget, which leaves it for the parent.
  if (event->key() == Qt::Key_Escape && deps_.onBack) {
    deps_.onBack();
    return;
  }
  if (event->key() == Qt::Key_F5) {
    load();
    return;
  }
  QWidget::keyPressEvent(event);
}

void BackupManagementScreen::changeEvent(QEvent* event) {
  // Texts are picked when widgets are made, so a new language needs new widgets. root_ is null
  // until the constructor sets it.
  if (event->type() == QEvent::LanguageChange && root_) build();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
