/*
 * Offers the ways to export a backup in bottom sheets and carries out the one tapped. A sheet
 * closes with the index of the tapped row, show() translates that index into a Choice, and run()
 * does the work, so the order of the rows and the translation must stay in step. Writing and
 * copying end in futures whose handlers log failures or lead to the saved dialog or the share. The
 * page is held in a QPointer across these waits, because it may be closed before they end.
 */
#include "features/settings/presentation/backup_management/backup_export_sheets.h"

#include "core/di/async_support.h"
#include "core/platform/folder_picker.h"
#include "core/platform/share_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <stdexcept>

namespace quorvi {

namespace {

constexpr char16_t kBackupSheetSaveIcon = 0xe161;    // save
constexpr char16_t kBackupSheetFolderIcon = 0xe2c8;  // folder_open
constexpr char16_t kBackupSheetShareIcon = 0xe80d;   // share

// A thin line between two choices.
QWidget* backupSheetDivider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  // The colour is set inside the callback so that a sheet already open follows a theme change; the
  // line itself is just the widget's filled background.
  ThemeApplier::restyleOnApply(line, [line] {
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, AppTheme::current().dividerColor);
    line->setPalette(pal);
  });
  return line;
}

// The sheet's column: the title, then the choices with lines between them;
// a tap closes the sheet with the choice's number.
QWidget* backupSheetContent(const QString& title, const QList<BackupSheetChoice*>& choices) {
  // Created without a parent; both callers hand it to AppBottomSheet::show.
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(4);
  auto* heading = new StyledText(title, themetext::font(&AppTextTheme::titleMedium, std::nullopt, QFont::Bold),
                                 themetext::color(&AppColorScheme::onSurface), content);
  heading->setObjectName(QStringLiteral("BackupSheetTitle"));
  heading->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(heading);
  column->addSpacing(8);
  for (int i = 0; i < choices.size(); ++i) {
    // Placed before each row except the first, so three choices get two lines and none at the
    // ends.
    if (i > 0) column->addWidget(backupSheetDivider(content));
    BackupSheetChoice* choice = choices[i];
    // The callers create the choices without a parent; from here content owns them and destroys
    // them with itself.
    choice->setParent(content);
    column->addWidget(choice);
    // The number is the row's position counted from 0, so a tap on the third row closes the sheet
    // with 2. With content as context the connection ends together with the sheet's widgets.
    QObject::connect(choice, &QAbstractButton::clicked, content,
                     [choice, i] { AppBottomSheet::closeEnclosing(choice, i); });
  }
  content->setLayoutDirection(AppLocalizations::current().layoutDirection());
  return content;
}

// The written backup's path; none when the service answered none or failed.
std::optional<QString> backupSheetWritten(const QFuture<std::optional<QString>>& done) {
  try {
    // result() needs a result to return, so a cancelled or empty future is turned away first. The
    // caller sees the same empty answer for this, for an exception and for a service that answered
    // no path.
    if (done.isCanceled() || done.resultCount() == 0) return std::nullopt;
    return done.result();
  } catch (const std::exception& e) {
    qWarning().noquote() << "Backup export error: " + QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

// Shares one file; a share that could not start says so.
void backupSheetShare(QWidget* page, const QString& path, const QString& text) {
  // The detailed error goes to the log, while the user gets a general message in the app's
  // language.
  const auto shared = ShareService::shareFile(page, path, text);
  if (shared) return;
  qWarning().noquote() << "Backup share error: " + shared.error();
  AppSnackBar::showError(page, AppLocalizations::current().pick(u"تعذرت مشاركة النسخة الاحتياطية",
                                                                u"Couldn't share the backup"));
}

QString backupSheetPickTitle() {
  return AppLocalizations::current().pick(u"حفظ في مكان آخر", u"Save to Custom Path");
}

// After a backup was written: the page's reload, then `next` while the page lives.
void backupSheetAfterExport(QFuture<std::optional<QString>> writing, QWidget* context, std::function<void()> onDone,
                            std::function<void(QWidget* page, const QString& path)> next) {
  // Taken before the wait starts, so the handler can tell whether the page was destroyed while the
  // backup was being written.
  QPointer<QWidget> page(context);
  whenFinished(writing, [page, onDone = std::move(onDone), next = std::move(next)](
                            const QFuture<std::optional<QString>>& done) {
    const std::optional<QString> path = backupSheetWritten(done);
    // Without a path neither onDone nor next runs, so the page is not reloaded for a backup that
    // was not written.
    if (!path) return;
    // Runs before the page is checked, so it is also called when the page has gone. An onDone that
    // touches the page must guard itself; next is called only with a living page.
    if (onDone) onDone();
    if (page) next(page, *path);
  });
}

}  // namespace

// The row paints its own texts and never sets the button's text, so the accessible name and
// description are given here for screen readers.
BackupSheetChoice::BackupSheetChoice(char16_t icon, const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), title_(title), subtitle_(subtitle) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(title);
  setAccessibleDescription(subtitle);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The height is binding through the Fixed vertical policy; the width is only a preference, as the
// row expands with the sheet.
QSize BackupSheetChoice::sizeHint() const { return {320, 68}; }

void BackupSheetChoice::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& scheme = theme.scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pressed row gets twice the tint of a hovered or focused one, 0.08 against 0.04. The shape
  // stays 2 pixels clear of the top and bottom edge, so tints of neighbouring rows do not touch.
  if (hovered_ || hasFocus() || isDown()) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 12, 12);
    p.fillPath(shape, AppColorScheme::withOpacity(scheme.onSurface, isDown() ? 0.08 : 0.04));
  }
  const Qt::LayoutDirection direction = layoutDirection();
  // Positions are worked out for left to right and then mirrored by visualRect. In a row 320 wide
  // and 68 high the badge lies at x 8 to 47 and y 14; from right to left it moves to x 272 to 311.
  const QRect badgeLtr(8, (height() - 40) / 2, 40, 40);
  const QRect badge = QStyle::visualRect(direction, rect(), badgeLtr);
  QPainterPath disc;
  disc.addRoundedRect(QRectF(badge), 12, 12);
  p.fillPath(disc, AppColorScheme::withOpacity(scheme.primary, 0.10));
  MaterialIconPainter::paint(p, QRectF(badge).adjusted(9, 9, -9, -9), MaterialIcon{icon_, MaterialIconStyle::rounded},
                             scheme.primary, direction);

  // Starts 14 pixels on from the badge's last column and leaves 8 at the far edge. For a width of
  // 320 that is x 61 and a width of 251, ending at 311.
  const QRect textsLtr(badgeLtr.right() + 14, 0, width() - badgeLtr.right() - 22, height());
  const QRect texts = QStyle::visualRect(direction, rect(), textsLtr);
  const Qt::Alignment align = startSide(direction);
  const QFont titleFont = theme.textTheme.bodyLarge.withWeight(QFont::DemiBold).font();
  const QFont subtitleFont = theme.textTheme.bodySmall.font();
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics subtitleMetrics(subtitleFont);
  // Both lines are centred as one block with 2 pixels between them. With line heights of 20 and 16
  // the block is 38, so in a row of 68 the title starts at 15 and the subtitle at 37. An empty
  // subtitle still keeps its space.
  const int block = titleMetrics.height() + 2 + subtitleMetrics.height();
  const int top = (height() - block) / 2;
  p.setFont(titleFont);
  p.setPen(scheme.onSurface);
  p.drawText(QRect(texts.left(), top, texts.width(), titleMetrics.height()), align | Qt::AlignVCenter,
             titleMetrics.elidedText(title_, Qt::ElideRight, texts.width()));
  p.setFont(subtitleFont);
  p.setPen(scheme.onSurfaceVariant);
  p.drawText(QRect(texts.left(), top + titleMetrics.height() + 2, texts.width(), subtitleMetrics.height()),
             align | Qt::AlignVCenter, subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, texts.width()));
}

void BackupSheetChoice::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  // The tint depends on hovered_, which paintEvent reads, so each change has to ask for a repaint.
  update();
  QAbstractButton::enterEvent(event);
}

void BackupSheetChoice::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void BackupExportOptionsSheet::show(QWidget* context, const BackupExportTools& tools, const QString& backupsFolder,
                                    std::function<void()> onDone) {
  const AppLocalizations& l10n = AppLocalizations::current();
  // The left-to-right marks on both sides of the folder path keep its separators and parts in
  // reading order inside an Arabic layout.
  auto* toDefault = new BackupSheetChoice(kBackupSheetSaveIcon, l10n.pick(u"حفظ في المسار الافتراضي", u"Save to Default Path"),
                                          QChar(0x200E) + backupsFolder + QChar(0x200E));
  toDefault->setObjectName(QStringLiteral("BackupExportDefault"));
  auto* toCustom = new BackupSheetChoice(kBackupSheetFolderIcon, l10n.pick(u"حفظ في مكان آخر", u"Save to Custom Path"),
                                         l10n.pick(u"اختر مجلداً من جهازك للحفظ فيه", u"Choose a folder on your device to save to"));
  toCustom->setObjectName(QStringLiteral("BackupExportCustom"));
  auto* share = new BackupSheetChoice(kBackupSheetShareIcon, l10n.pick(u"مشاركة", u"Share"),
                                      l10n.pick(u"مشاركة النسخة عبر تطبيقات التواصل أو السحابة",
                                                u"Share backup via messaging apps or cloud storage"));
  share->setObjectName(QStringLiteral("BackupExportShare"));
  QWidget* content = backupSheetContent(l10n.pick(u"خيارات التصدير", u"Export Options"), {toDefault, toCustom, share});
  content->setObjectName(QStringLiteral("BackupExportOptionsSheet"));
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, {.showDragHandle = true, .maxWidth = 560});
  QPointer<QWidget> page(context);
  // tools and onDone are captured by value, because show() returns at once and its reference
  // arguments may be gone when the sheet closes.
  QObject::connect(sheet, &AppBottomSheet::finished, context, [page, tools, onDone](const QVariant& result) {
    // An invalid result means the sheet closed without a choice, for which nothing is done.
    if (!page || !result.isValid()) return;
    // The entries follow the order of the rows handed to backupSheetContent above: 0 is the
    // default path, 1 the custom path and 2 the share. A new row needs an entry here at the same
    // place and a higher limit in the range check below.
    static constexpr Choice kChoices[] = {Choice::defaultPath, Choice::customPath, Choice::share};
    const int picked = result.toInt();
    if (picked >= 0 && picked < 3) run(kChoices[picked], page, tools, onDone);
  });
}

void BackupExportOptionsSheet::run(Choice choice, QWidget* context, const BackupExportTools& tools,
                                   std::function<void()> onDone) {
  // Each of the three choices writes a new backup first, so without a service there is nothing to
  // run.
  if (!tools.service) return;
  switch (choice) {
    case Choice::defaultPath:
      backupSheetAfterExport(tools.service->exportDatabase(), context, std::move(onDone), showBackupSavedDialog);
      return;
    case Choice::customPath: {
      // A missing picker and a pick without a folder both give an empty value. The return below
      // then comes before the export, so no backup is written and onDone is not called.
      const std::optional<QString> folder =
          tools.folderPicker ? tools.folderPicker->pickFolder(context, backupSheetPickTitle()) : std::nullopt;
      if (!folder) return;
      backupSheetAfterExport(tools.service->exportDatabaseToPath(*folder), context, std::move(onDone),
                             showBackupSavedDialog);
      return;
    }
    // Writes with the same exportDatabase() call as the default path and differs only in the
    // follow-up, so the shared backup also causes a reload through onDone. The share text is
    // picked once the file is written, in the language of that moment.
    case Choice::share:
      backupSheetAfterExport(tools.service->exportDatabase(), context, std::move(onDone),
                             [](QWidget* page, const QString& path) {
                               backupSheetShare(page, path,
                                                AppLocalizations::current().pick(u"نسخة احتياطية من تطبيق Quorvi",
                                                                                 u"Backup from Quorvi App"));
                             });
      return;
  }
}

void SingleBackupExportSheet::show(QWidget* context, const BackupExportTools& tools, const BackupInfo& backup) {
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* share = new BackupSheetChoice(kBackupSheetShareIcon, l10n.pick(u"مشاركة", u"Share"), QString());
  share->setObjectName(QStringLiteral("BackupSingleShare"));
  auto* toCustom = new BackupSheetChoice(kBackupSheetFolderIcon, l10n.pick(u"حفظ في مكان آخر", u"Save to Custom Path"),
                                         QString());
  toCustom->setObjectName(QStringLiteral("BackupSingleCustom"));
  // The sheet is titled with the backup's name. Share comes first and so has index 0, unlike in
  // the export options sheet, where it comes last.
  QWidget* content = backupSheetContent(backup.name, {share, toCustom});
  content->setObjectName(QStringLiteral("SingleBackupExportSheet"));
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, {.showDragHandle = true, .maxWidth = 560});
  QPointer<QWidget> page(context);
  QObject::connect(sheet, &AppBottomSheet::finished, context, [page, tools, backup](const QVariant& result) {
    if (!page || !result.isValid()) return;
    // Only two rows exist, so 0 is the share and any other valid result the custom path.
    run(result.toInt() == 0 ? Choice::share : Choice::customPath, page, tools, backup);
  });
}

// Works on a backup file that already exists, so neither branch needs tools.service; only the
// custom path uses the folder picker.
void SingleBackupExportSheet::run(Choice choice, QWidget* context, const BackupExportTools& tools,
                                  const BackupInfo& backup) {
  const AppLocalizations& l10n = AppLocalizations::current();
  if (choice == Choice::share) {
    backupSheetShare(context, backup.path, l10n.pick(u"مشاركة", u"Share") + QStringLiteral(": ") + backup.name);
    return;
  }
  const std::optional<QString> folder =
      tools.folderPicker ? tools.folderPicker->pickFolder(context, backupSheetPickTitle()) : std::nullopt;
  if (!folder) return;
  QPointer<QWidget> page(context);
  // The copy may take long, so it runs on a worker thread. The lambda owns copies of the backup
  // and the folder, and copyInto is static and touches no widget, which it must keep to while it
  // runs there.
  whenFinished(runOnWorkerThread([backup, folder = *folder] { return copyInto(backup, folder); }),
               [page](const QFuture<QString>& copying) {
                 // Stays empty when the copy threw, and that is how the handler recognises a
                 // failure further down; copyInto itself never returns an empty path.
                 QString target;
                 try {
                   target = copying.result();
                 } catch (const std::exception& e) {
                   qWarning().noquote() << "Backup copy error: " + QString::fromUtf8(e.what());
                 }
                 // Checked after the log line, so a failed copy is recorded even when the page has
                 // closed and nothing can be shown.
                 if (!page) return;
                 if (target.isEmpty()) {
                   AppSnackBar::showError(page, AppLocalizations::current().pick(
                                                    u"تعذر حفظ النسخة في المجلد المختار",
                                                    u"Couldn't save the backup to the chosen folder"));
                   return;
                 }
                 showBackupSavedDialog(page, target);
               });
}

// Copies under a temporary name first and renames at the end, so a copy that breaks off never
// stands under the backup's final name. For the folder "/out" and the name "a.db" it writes
// "/out/a.db.part" and then renames it to "/out/a.db".
QString SingleBackupExportSheet::copyInto(const BackupInfo& backup, const QString& folder) {
  const QString target = folder + QStringLiteral("/") + backup.name;
  const QFileInfo from(backup.path);
  const QFileInfo to(target);
  // Checked before anything in the folder is touched, so a vanished backup cannot cost the user an
  // older copy of the same name.
  if (!from.isFile()) throw std::runtime_error(("The backup no longer exists: " + backup.path).toStdString());
  // Copying a file onto itself would empty it before reading it.
  if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath()) return target;
  const QString partial = target + QStringLiteral(".part");
  try {
    copyBackupFileFlushed(backup.path, partial);
  } catch (...) {
    // Removes what was written so far and passes the same exception on to the caller.
    QFile::remove(partial);
    throw;
  }
  // QFile::rename does not overwrite, so an existing file must go first. This waits until the new
  // copy is complete; if the old file cannot be removed it stays, and only the partial copy is
  // deleted.
  if (to.exists() && !QFile::remove(target)) {
    QFile::remove(partial);
    throw std::runtime_error(("Cannot replace " + target).toStdString());
  }
  if (!QFile::rename(partial, target)) {
    QFile::remove(partial);
    throw std::runtime_error(("Cannot write " + target).toStdString());
  }
  return target;
}

void showBackupSavedDialog(QWidget* context, const QString& savedPath) {
  // Lets a caller pass on a page pointer that has become null; no widget has been created by then.
  if (!context) return;
  const AppLocalizations& l10n = AppLocalizations::current();
  // "Backup saved to:" and, on lines of its own, the path read left to right.
  auto* message = new QWidget();
  message->setObjectName(QStringLiteral("BackupSavedMessage"));
  auto* lines = new QVBoxLayout(message);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(4);
  auto* heading = new StyledText(l10n.pick(u"تم حفظ النسخة في:", u"Backup saved to:"),
                                 themetext::font(&AppTextTheme::bodyMedium),
                                 themetext::color(&AppColorScheme::onSurfaceVariant), message);
  heading->setObjectName(QStringLiteral("BackupSavedHeading"));
  heading->setHorizontalAlignment(Qt::AlignHCenter);
  auto* path = new StyledText(savedPath, themetext::font(&AppTextTheme::bodyMedium),
                              themetext::color(&AppColorScheme::onSurface), message);
  path->setObjectName(QStringLiteral("BackupSavedPath"));
  path->setMaxLines(0);
  path->setForceLeftToRight(true);
  path->setHorizontalAlignment(Qt::AlignHCenter);
  lines->addWidget(heading);
  lines->addWidget(path);
  auto* ok = new AppButton(l10n.pick(u"حسناً", u"OK"), AppButtonVariant::primary, AppButtonSize::md);
  ok->setObjectName(QStringLiteral("BackupSavedOk"));
  ok->setDefault(true);
  // The handler passes the button itself, because the dialog is built only afterwards, with this
  // button among its arguments.
  ok->setOnPressed([ok] { AppDialog::closeWith(ok, true); });
  auto* dialog = new AppDialog(MaterialIcons::checkCircleRounded, AppTheme::current().scheme.primary,
                               l10n.pick(u"تم بنجاح", u"Success"), message, {ok});
  dialog->setObjectName(QStringLiteral("BackupSavedDialog"));
  dialog->setLayoutDirection(l10n.layoutDirection());
  AppDialog::show(context, dialog, /*barrierDismissible=*/true);
}

}  // namespace quorvi
