/*
 * Draws a rounded card around a header row and the folder path. The path is fixed at construction
 * and kept in two forms: path_ as given, which the copy button puts on the clipboard, and the
 * result of shownPath(), which the label displays. Painted colours are read from the theme at each
 * repaint, while the label's font and palette are stored in it and so have to be renewed by
 * restyle().
 */
#include "features/settings/presentation/backup_management/backup_path_card.h"

#include "core/theme/app_theme.h"
#include "core/utils/shown_path.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kBackupPathFolderIcon{0xe2c7, MaterialIconStyle::rounded};  // folder
constexpr MaterialIcon kBackupPathCopyIcon{0xe14d, MaterialIconStyle::rounded};    // content_copy

// The folder glyph of the card's header.
class BackupPathFolderGlyph final : public QWidget {
public:
  explicit BackupPathFolderGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(24, 24); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The layout direction goes along so the painter can take it into account for the glyph.
    MaterialIconPainter::paint(p, QRectF(rect()), kBackupPathFolderIcon, AppTheme::current().scheme.primary,
                               layoutDirection());
  }
};

}  // namespace

BackupPathCard::BackupPathCard(const QString& path, QWidget* parent) : QWidget(parent), path_(path) {
  setObjectName(QStringLiteral("BackupPathCard"));
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 10, 16, 14);
  column->setSpacing(6);

  auto* header = new QHBoxLayout();
  header->setSpacing(8);
  header->addWidget(new BackupPathFolderGlyph(this));
  auto* title = new StyledText(l10n.pick(u"مسار الحفظ", u"Backup Path"),
                               themetext::font(&AppTextTheme::titleSmall, std::nullopt, QFont::Bold),
                               themetext::color(&AppColorScheme::primary), this);
  title->setObjectName(QStringLiteral("BackupPathTitle"));
  header->addWidget(title, 1);
  copy_ = new AppIconButton(kBackupPathCopyIcon, 20, l10n.pick(u"نسخ المسار", u"Copy Path"), [this] { copyPath(); },
                            this);
  copy_->setObjectName(QStringLiteral("BackupPathCopy"));
  header->addWidget(copy_);
  column->addLayout(header);

  // Display form only; text selected by hand comes from here and can therefore differ from what
  // the copy button gives.
  pathLabel_ = new QLabel(shownPath(path_), this);
  pathLabel_->setObjectName(QStringLiteral("BackupPathText"));
  pathLabel_->setWordWrap(true);
  pathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  pathLabel_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  column->addWidget(pathLabel_);
  // Needs pathLabel_, so it comes after the label is made.
  restyle();
}

void BackupPathCard::copyPath() {
  // Takes path_ rather than the label's text, so the clipboard gets the path exactly as it was
  // passed in.
  QGuiApplication::clipboard()->setText(path_);
  AppSnackBar::showInfo(this, AppLocalizations::current().pick(u"تم نسخ المسار إلى الحافظة", u"Path copied to clipboard"));
}

void BackupPathCard::restyle() {
  const AppTheme& theme = AppTheme::current();
  QFont mono(QStringLiteral("monospace"));
  // The hint lets Qt choose another fixed-width font where no family of that name exists.
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(qRound(theme.textTheme.bodySmall.size));
  pathLabel_->setFont(mono);
  QPalette pal = pathLabel_->palette();
  pal.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
  pathLabel_->setPalette(pal);
}

void BackupPathCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Inset by half a pixel so the 1 px outline covers whole pixels: on a 300 px card it runs from
  // 0.5 to 299.5 and stays inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  // A scheme may leave primaryContainer unset; an invalid colour would lose the tint, so primary
  // stands in.
  const QColor tint = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
  p.fillPath(shape, AppColorScheme::withOpacity(tint, 0.30));
  p.setPen(QPen(AppColorScheme::withOpacity(scheme.primary, 0.20), 1.0));
  p.drawPath(shape);
}

void BackupPathCard::changeEvent(QEvent* event) {
  // Changing the label's palette sends its event to the label, not to this card, so restyle() does
  // not trigger itself. The null check covers events before the label exists.
  if (event->type() == QEvent::PaletteChange && pathLabel_) restyle();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
