/*
 * Paints one lesson as a rounded card by hand, with no child widgets. The constructor takes the
 * session and the options and nothing here changes them later, so a new selection or label needs a
 * new tile. title() and timeRange() supply the text for both the accessible name and the painting.
 * Positions are worked out for a left-to-right card and flipped for right-to-left layouts while
 * painting.
 */
#include "features/attendance/presentation/widgets/attendance_session_tile.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvi {

AttendanceSessionTile::AttendanceSessionTile(AttendanceScanSession session, Options options, QWidget* parent)
    : QWidget(parent), session_(std::move(session)), options_(std::move(options)) {
  setObjectName(QStringLiteral("AttendanceSessionTile"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (options_.selectable) setCursor(Qt::PointingHandCursor);
  setAccessibleName(title() + u' ' + timeRange());
}

// A missing or empty group id makes the lesson private. A group lesson that has no name yields an
// empty title, not the private label.
QString AttendanceSessionTile::title() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool isPrivate = !session_.session.groupId || session_.session.groupId->isEmpty();
  if (isPrivate || !session_.groupName) return isPrivate ? l10n.pick(u"برايفت", u"Private") : QString();
  return *session_.groupName;
}

// A lesson without a duration counts as 60 minutes, so one starting at 16:30 local time ends at
// 17:30.
QString AttendanceSessionTile::timeRange() const {
  const QString lang = AppLocalizations::of(this).localeName();
  const int minutes = session_.session.durationMinutes.value_or(60);
  const QDateTime start = session_.session.scheduledAt.toLocalTime();
  return AppDateFormatter::time(lang, start) + QStringLiteral(" – ") +
         AppDateFormatter::time(lang, start.addSecs(qint64(minutes) * 60));
}

QSize AttendanceSessionTile::sizeHint() const { return {320, 60}; }

void AttendanceSessionTile::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the one-pixel border inside the widget, where it draws sharp.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(options_.selected ? s.primary : s.outlineVariant, 1));
  p.setBrush(options_.selected ? s.primaryContainer : s.surfaceContainerLow);
  p.drawRoundedRect(card, 14, 14);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Reflects a rectangle about the card's middle. On a 320 wide tile the icon spans 14.5 to 38.5,
  // and 281.5 to 305.5 when flipped.
  auto mirror = [&](QRectF x) { return rtl ? QRectF(card.left() + card.right() - x.right(), x.top(), x.width(), x.height()) : x; };
  const bool isPrivate = !session_.session.groupId || session_.session.groupId->isEmpty();
  const QColor ink = options_.selected ? s.onPrimaryContainer : s.onSurface;
  MaterialIconPainter::paint(p, mirror(QRectF(card.left() + 14, card.center().y() - 12, 24, 24)),
                             MaterialIcon{isPrivate ? char16_t(0xe7fd) : char16_t(0xf233)}, s.primary, layoutDirection());
  // Width reserved at the end side, so the title and time stop before it. A selectable tile
  // reserves room for the marker and ignores any status label.
  qreal trailing = 0;
  if (options_.selectable) {
    trailing = 36;
    const QRectF marker = mirror(QRectF(card.right() - 32, card.center().y() - 10, 20, 20));
    p.setPen(QPen(options_.selected ? s.primary : s.outline, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(marker);
    if (options_.selected) {
      p.setPen(Qt::NoPen);
      p.setBrush(s.primary);
      p.drawEllipse(marker.adjusted(4, 4, -4, -4));
    }
  } else if (options_.statusLabel) {
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    // The 24 covers 12 of space on each side of the label. An advance of 50 reserves 74, and its
    // text box is 62 wide and ends 12 before the card's edge.
    trailing = QFontMetricsF(f).horizontalAdvance(*options_.statusLabel) + 24;
    p.setPen(s.onSurfaceVariant);
    p.drawText(mirror(QRectF(card.right() - trailing, card.top(), trailing - 12, card.height())),
               int(endSide(rtl)) | Qt::AlignVCenter, *options_.statusLabel);
  }
  const qreal textLeft = card.left() + 48;
  // With a marker on a 320 wide tile this leaves 319 - 48 - 36 - 8 = 227 for text.
  const qreal textW = card.width() - 48 - trailing - 8;
  const int align = int(startSide(rtl)) | Qt::AlignVCenter;
  QFont bold = font();
  bold.setPixelSize(14);
  bold.setWeight(QFont::Bold);
  p.setFont(bold);
  p.setPen(ink);
  p.drawText(mirror(QRectF(textLeft, card.top() + 8, textW, 22)), align,
             QFontMetrics(bold).elidedText(title(), Qt::ElideRight, int(textW)));
  QFont small = font();
  small.setPixelSize(12);
  p.setFont(small);
  p.setPen(options_.selected ? s.onPrimaryContainer : s.onSurfaceVariant);
  p.drawText(mirror(QRectF(textLeft, card.top() + 30, textW, 20)), align, timeRange());
}

void AttendanceSessionTile::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the tile is no tap, so dragging off cancels it.
  if (options_.selectable && options_.onTap && rect().contains(event->position().toPoint())) options_.onTap();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace quorvi
