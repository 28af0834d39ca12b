/*
 * Paints a bordered card with an icon itself and leaves the message to a child label placed below
 * the icon. refresh() brings the label's text, font and colour up to date; it runs at construction
 * and again on language, locale and palette changes. The painting reads the theme afresh each
 * time, so it stores no colours.
 */
#include "features/attendance/presentation/widgets/camera_scan_unavailable_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {
constexpr MaterialIcon kNoCameraIcon{0xf1a8, MaterialIconStyle::filled};
constexpr int kNoCameraIconBox = 56;
constexpr int kNoCameraPadding = 24;
}  // namespace

CameraScanUnavailablePanel::CameraScanUnavailablePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CameraScanUnavailablePanel"));
  auto* column = new QVBoxLayout(this);
  // The icon is painted, so the layout knows nothing of it. The top margin of 24 + 56 + 12 = 92
  // keeps the label 12 below the icon, which ends at 80.
  column->setContentsMargins(kNoCameraPadding, kNoCameraPadding + kNoCameraIconBox + 12, kNoCameraPadding,
                             kNoCameraPadding);
  message_ = new QLabel(this);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  column->addWidget(message_);
  refresh();
}

QString CameraScanUnavailablePanel::messageText() const {
  return AppLocalizations::of(this).pick(u"لم يتم العثور على كاميرا. استخدم قارئ Barcode USB.",
                                         u"No camera was found. Use a USB barcode reader.");
}

void CameraScanUnavailablePanel::refresh() {
  const AppTheme& theme = AppTheme::current();
  message_->setText(messageText());
  message_->setFont(theme.textTheme.bodyLarge.font());
  ThemeApplier::followColor(message_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
  update();
}

void CameraScanUnavailablePanel::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(scheme.outlineVariant, 1));
  painter.setBrush(scheme.surfaceContainerLow);
  // The half-pixel inset keeps the one-pixel border whole at the widget's edges.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  // Centred across the card: at a width of 300 the icon starts at x 122. Its top and size must
  // match the layout margin set in the constructor.
  const QRectF icon(width() / 2.0 - kNoCameraIconBox / 2.0, kNoCameraPadding, kNoCameraIconBox, kNoCameraIconBox);
  MaterialIconPainter::paint(painter, icon, kNoCameraIcon, scheme.onSurfaceVariant, layoutDirection());
}

void CameraScanUnavailablePanel::changeEvent(QEvent* event) {
  // All three go through the full refresh, since the wording depends on the language and the font
  // and colours on the theme.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::LocaleChange) {
    refresh();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
