/*
 * Shows when the last cloud and local backups were made, one row for each. The card does not store
 * dates: it calls the two source functions on each refresh and writes the answers into value
 * labels it keeps pointers to. Building lays out the rows with empty values and ends with a
 * refresh, so the labels must exist before any dates are read. A language change builds the
 * content anew, because the captions are fixed when the rows are created.
 */
#include "features/settings/presentation/data_backup/backup_status_card.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/theme_text.h"
#include "features/settings/presentation/data_backup/backup_action_row.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kBackupStatusInfoIcon{0xe88e, MaterialIconStyle::rounded};    // info
constexpr MaterialIcon kBackupStatusCloudIcon{0xe2c3, MaterialIconStyle::rounded};   // cloud_upload
constexpr MaterialIcon kBackupStatusFolderIcon{0xe2c7, MaterialIconStyle::rounded};  // folder

// Falls back to the main text colour when the theme leaves the muted one unset, so an invalid
// colour does not reach the painting.
QColor backupStatusSecondary() {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

// One line: icon, label, and the value at the row's end.
StyledText* addBackupStatusRow(QVBoxLayout* column, QWidget* parent, const MaterialIcon& icon, const QString& label,
                               const QString& value, const QString& name) {
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  // The function itself is passed, not its result, so the icon's colour is asked for again at each
  // paint.
  row->addWidget(new BackupCardGlyph(icon, 20, backupStatusSecondary, parent), 0, Qt::AlignVCenter);
  auto* caption = new StyledText(label, themetext::font(&AppTextTheme::bodyMedium), backupStatusSecondary, parent);
  // `name` is a prefix: "BackupStatusCloud" gives "BackupStatusCloudLabel" here and
  // "BackupStatusCloudValue" for the date.
  caption->setObjectName(name + QStringLiteral("Label"));
  row->addWidget(caption, 1);
  // Dates are "yyyy/MM/dd - HH:mm": kept left to right inside Arabic text.
  auto* text = new StyledText(value, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, QFont::DemiBold),
                              themetext::color(&AppColorScheme::onSurface), parent);
  text->setObjectName(name + QStringLiteral("Value"));
  row->addWidget(text, 0, Qt::AlignVCenter);
  column->addLayout(row);
  return text;
}

}  // namespace

// The base card starts without a child because the content needs the card as its parent; build()
// supplies it through setChild().
BackupStatusCard::BackupStatusCard(Sources sources, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, parent), sources_(std::move(sources)) {
  setObjectName(QStringLiteral("BackupStatusCard"));
  build();
}

// Each run creates new labels and points `cloudValue_` and `localValue_` at them, so a label
// fetched through the accessors should not be kept across a language change.
void BackupStatusCard::build() {
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(backupCardHeader(kBackupStatusInfoIcon, l10n.pick(u"حالة النسخ الاحتياطي", u"Backup Status"),
                                     [] { return AppTheme::current().scheme.primary; }, false, body));
  cloudValue_ = addBackupStatusRow(column, body, kBackupStatusCloudIcon, l10n.pick(u"آخر نسخة سحابية", u"Last Cloud Backup"),
                                   {}, QStringLiteral("BackupStatusCloud"));
  localValue_ = addBackupStatusRow(column, body, kBackupStatusFolderIcon, l10n.pick(u"آخر نسخة محلية", u"Last Local Backup"),
                                   {}, QStringLiteral("BackupStatusLocal"));
  setChild(body);
  refresh();
}

void BackupStatusCard::refresh() {
  const QString none = AppLocalizations::current().pick(u"لا توجد نسخة بعد", u"No backup yet");
  const auto shown = [&none](const std::function<std::optional<QString>()>& read) {
    // An empty source function is treated like a service that has no backup, since calling an
    // empty std::function would throw.
    const std::optional<QString> value = read ? read() : std::nullopt;
    // The date reads left to right even in an Arabic row.
    return value ? QChar(0x200E) + *value + QChar(0x200E) : none;
  };
  cloudValue_->setText(shown(sources_.lastCloudBackup));
  localValue_->setText(shown(sources_.lastLocalBackup));
}

void BackupStatusCard::changeEvent(QEvent* event) {
  AppCard::changeEvent(event);
  // The pointer check keeps an event that arrives before the first build from triggering one.
  if (event->type() == QEvent::LanguageChange && cloudValue_) build();
}

}  // namespace quorvi
