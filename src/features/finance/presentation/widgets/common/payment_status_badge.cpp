/*
 * Paints a payment status as a pill and keeps its size, accessible name and colours in step with
 * the status, language and theme. sizeHint and paintEvent share the same constants and font, so a
 * change to one layout has to be made in the other too. Colours and font are read from the current
 * theme on each use and not stored.
 */
#include "features/finance/presentation/widgets/common/payment_status_badge.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/presentation/labels/payment_labels.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace quorvi {

namespace {

constexpr int kBadgeHPadding = 10;
constexpr int kBadgeVPadding = 4;
constexpr int kBadgeIconSize = 14;
constexpr int kBadgeGap = 4;

MaterialIcon paymentStatusBadgeIcon(PaymentStatus status) {
  switch (status) {
    case PaymentStatus::noDue:
    case PaymentStatus::exempt: return {0xe15d, MaterialIconStyle::rounded};  // minus in a circle
    case PaymentStatus::pending: return {0xe8b5, MaterialIconStyle::rounded};  // clock
    case PaymentStatus::partial: return {0xe6c4, MaterialIconStyle::rounded};  // pie
    case PaymentStatus::paid: return {0xe86c, MaterialIconStyle::rounded};     // check in a circle
    case PaymentStatus::overdue: return {0xe002, MaterialIconStyle::rounded};  // warning triangle
    // Credit leaves the switch for the wallet below, which also serves a value outside the enum.
    case PaymentStatus::credit: break;
  }
  return {0xe850, MaterialIconStyle::rounded};  // wallet
}

// Used for both measuring and drawing; with two different fonts the label would no longer fit its
// pill.
QFont paymentStatusBadgeFont() {
  QFont font = AppTheme::current().textTheme.labelSmall.font();
  font.setBold(true);
  return font;
}

}  // namespace

PaymentStatusBadge::PaymentStatusBadge(PaymentStatus status, QWidget* parent) : QWidget(parent), status_(status) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(label());
}

void PaymentStatusBadge::setStatus(PaymentStatus status) {
  status_ = status;
  setAccessibleName(label());
  // The size policy is fixed, so a longer or shorter label needs a new size hint before the
  // repaint.
  updateGeometry();
  update();
}

QString PaymentStatusBadge::label() const { return paymentStatusLabel(status_, AppLocalizations::of(this)); }

QColor PaymentStatusBadge::toneOf(PaymentStatus status) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  switch (status) {
    case PaymentStatus::noDue:
    case PaymentStatus::exempt: return scheme.outline;
    // A scheme may leave tertiary unset; pending then shares the tone of partial.
    case PaymentStatus::pending: return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    case PaymentStatus::partial: return scheme.secondary;
    case PaymentStatus::paid: return AppSemanticColors::of(scheme).paid;
    case PaymentStatus::overdue: return scheme.error;
    case PaymentStatus::credit: break;
  }
  return scheme.primary;
}

QSize PaymentStatusBadge::sizeHint() const {
  const QFontMetrics metrics(paymentStatusBadgeFont());
  const int textWidth = metrics.horizontalAdvance(label());
  // The taller of text and icon decides: a 16 px font gives 16 + 2 * 4 = 24.
  const int height = std::max(metrics.height(), kBadgeIconSize) + 2 * kBadgeVPadding;
  return {2 * kBadgeHPadding + kBadgeIconSize + kBadgeGap + textWidth, height};
}

void PaymentStatusBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor tone = toneOf(status_);
  // A 1 px pen straddles its path, so half a pixel of inset keeps the whole border inside the
  // widget.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = pill.height() / 2;
  QColor fill = tone;
  fill.setAlphaF(0.10);
  QColor border = tone;
  border.setAlphaF(0.30);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(pill, radius, radius);

  // Laid out left to right, then mirrored once for right to left.
  const QRect iconRect(kBadgeHPadding, (height() - kBadgeIconSize) / 2, kBadgeIconSize, kBadgeIconSize);
  // QRect::right() is the last pixel inside, here 10 + 14 - 1 = 23, hence the extra 1: text starts
  // at 28. In a badge 88 px wide it gets 88 - 23 - 1 - 4 - 10 = 50 px, the text width sizeHint
  // allowed for.
  const QRect textRect(iconRect.right() + 1 + kBadgeGap, 0, width() - iconRect.right() - 1 - kBadgeGap - kBadgeHPadding,
                       height());
  const Qt::LayoutDirection direction = layoutDirection();
  MaterialIconPainter::paint(painter, QStyle::visualRect(direction, rect(), iconRect), paymentStatusBadgeIcon(status_),
                             tone, direction);
  painter.setPen(tone);
  painter.setFont(paymentStatusBadgeFont());
  painter.drawText(QStyle::visualRect(direction, rect(), textRect), Qt::AlignVCenter | Qt::AlignLeading, label());
}

void PaymentStatusBadge::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
    // Tone and font come from the theme and not the palette, so this event just serves as the cue
    // to measure and paint again.
    case QEvent::PaletteChange:
      setAccessibleName(label());
      updateGeometry();
      update();
      break;
    default: break;
  }
}

}  // namespace quorvi
