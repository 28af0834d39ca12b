/*
 * Draws two small pills, one for a session's type and one for individual sessions, and maps a type
 * to its label, icon and colour. Each of these lookups normalises its argument with
 * SessionType::parse, tests for emergency and makeup, and lets everything else take the regular
 * branch. The type badge's sizeHint and paintEvent repeat the same padding, gap and icon-size
 * arithmetic, so a change to one must be made in the other. Theme and strings are fetched anew for
 * measuring and painting, and changeEvent requests both when they may have changed.
 */
#include "features/sessions/presentation/widgets/session_type_badge.h"

#include "core/theme/app_theme.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/presentation/session_card_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace quorvi {

namespace {

constexpr double kTypeBadgeHPad = 8.0;
constexpr double kTypeBadgeVPad = 3.0;
constexpr double kTypeBadgeGap = 4.0;
constexpr double kTypeBadgeRadius = 6.0;
constexpr double kPrivateBadgeHPad = 8.0;
constexpr double kPrivateBadgeVPad = 2.0;

// Points stay inside the 24-unit grid to leave room for the stroke: y runs from 2.5 to 21.5, and a
// pen 2 units wide reaches 1.5 to 22.5. The path is closed but painted without a brush, so it
// shows as an outline.
QPainterPath sessionTypeLightningPath() {
  QPainterPath p;
  p.moveTo(13.5, 2.5);
  p.lineTo(4.5, 13.5);
  p.lineTo(11.0, 13.5);
  p.lineTo(10.0, 21.5);
  p.lineTo(19.5, 10.0);
  p.lineTo(13.0, 10.0);
  p.closeSubpath();
  return p;
}

// The lower arrow is the upper one turned half a circle around (12, 12): (4, 11) becomes (20, 13)
// and the tip (19.5, 6.5) becomes (4.5, 17.5). Move a point in one half and its partner must move
// too. The quadTo calls round the corners.
QPainterPath sessionTypeRepeatPath() {
  QPainterPath p;
  // Upper arrow, left to right, then its head.
  p.moveTo(4.0, 11.0);
  p.lineTo(4.0, 9.0);
  p.quadTo(4.0, 6.5, 6.5, 6.5);
  p.lineTo(19.5, 6.5);
  p.moveTo(16.5, 3.5);
  p.lineTo(19.5, 6.5);
  p.lineTo(16.5, 9.5);
  // Lower arrow, right to left, then its head.
  p.moveTo(20.0, 13.0);
  p.lineTo(20.0, 15.0);
  p.quadTo(20.0, 17.5, 17.5, 17.5);
  p.lineTo(4.5, 17.5);
  p.moveTo(7.5, 14.5);
  p.lineTo(4.5, 17.5);
  p.lineTo(7.5, 20.5);
  return p;
}

// The line at y 10 spans the frame from edge to edge, and the two short strokes at x 8 and 16
// cross its top edge at y 5, reaching 2 units to either side.
QPainterPath sessionTypeCalendarPath() {
  QPainterPath p;
  p.addRoundedRect(QRectF(3.5, 5.0, 17.0, 16.0), 2.5, 2.5);
  p.moveTo(3.5, 10.0);
  p.lineTo(20.5, 10.0);
  p.moveTo(8.0, 3.0);
  p.lineTo(8.0, 7.0);
  p.moveTo(16.0, 3.0);
  p.lineTo(16.0, 7.0);
  return p;
}

const AppTheme& sessionBadgeTheme() { return AppTheme::current(); }

}  // namespace

SessionTypeBadge::SessionTypeBadge(const std::optional<QString>& sessionType, QWidget* parent)
    : QWidget(parent), type_(SessionType::parse(sessionType)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // An explicit hide survives the parent being shown, and layouts skip hidden widgets, so a
  // regular session leaves no gap or spacing behind.
  if (!showsPill()) {
    setVisible(false);
  }
  setAccessibleName(showsPill() ? label(this, type_) : QString());
}

QString SessionTypeBadge::label(const QWidget* context, const std::optional<QString>& sessionType) {
  // Without a widget to take the language from, the application's current texts are used, so
  // painting code may pass null.
  const AppLocalizations& l10n = context != nullptr ? AppLocalizations::of(context) : AppLocalizations::current();
  const QString type = SessionType::parse(sessionType);
  if (type == SessionType::emergency) {
    return l10n.text(session_card_texts::typeEmergency);
  }
  if (type == SessionType::makeup) {
    return l10n.text(session_card_texts::typeMakeup);
  }
  return l10n.text(session_card_texts::typeRegular);
}

QPainterPath SessionTypeBadge::icon(const std::optional<QString>& sessionType) {
  const QString type = SessionType::parse(sessionType);
  if (type == SessionType::emergency) {
    return sessionTypeLightningPath();
  }
  if (type == SessionType::makeup) {
    return sessionTypeRepeatPath();
  }
  return sessionTypeCalendarPath();
}

// Emergency and makeup have fixed colours, while the regular one follows the current theme. The
// context is not used.
QColor SessionTypeBadge::color(const QWidget* /*context*/, const std::optional<QString>& sessionType) {
  const QString type = SessionType::parse(sessionType);
  if (type == SessionType::emergency) {
    return QColor::fromRgba(kEmergencyColor);
  }
  if (type == SessionType::makeup) {
    return QColor::fromRgba(kMakeupColor);
  }
  return sessionBadgeTheme().scheme.primary;
}

void SessionTypeBadge::paintIcon(QPainter& painter, const QRectF& rect, const std::optional<QString>& sessionType,
                                 const QColor& color) {
  // Transform, pen, brush and render hint all change below; save and restore keep them from
  // leaking into the caller's painting.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(rect.topLeft());
  // Scaling comes after the translation so that the offset itself is not scaled. The pen scales
  // along: in a 20-unit square the factor is 20 / 24, and the 2-unit stroke comes out about 1.67
  // wide. A rect that is not square stretches the icon.
  painter.scale(rect.width() / 24.0, rect.height() / 24.0);
  QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(icon(sessionType));
  painter.restore();
}

bool SessionTypeBadge::showsPill() const { return type_ != SessionType::regular; }

QFont SessionTypeBadge::labelFont() const {
  QFont f = sessionBadgeTheme().textTheme.labelSmall.font();
  f.setWeight(QFont::Bold);
  return f;
}

QSize SessionTypeBadge::sizeHint() const {
  if (!showsPill()) {
    return {0, 0};
  }
  const QFontMetricsF fm(labelFont());
  // The icon follows the font height. With a height of 14 and a label 40 wide, the icon is 16, the
  // width 8 + 16 + 4 + 40 + 8 = 76 and the height 3 + 16 + 3 = 22. Rounding up keeps fractional
  // text widths from being cut.
  const double iconSize = fm.height() + 2.0;
  const double w = kTypeBadgeHPad * 2 + iconSize + kTypeBadgeGap + fm.horizontalAdvance(label(this, type_));
  const double h = kTypeBadgeVPad * 2 + iconSize;
  return {qCeil(w), qCeil(h)};
}

void SessionTypeBadge::paintEvent(QPaintEvent* /*event*/) {
  if (!showsPill()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor c = color(this, type_);
  const QRectF r = QRectF(rect());
  painter.setPen(Qt::NoPen);
  // The background is the label's own colour at low opacity, so pill, icon and text stay in one
  // hue.
  painter.setBrush(AppColorScheme::withOpacity(c, kTintOpacity));
  painter.drawRoundedRect(r, kTypeBadgeRadius, kTypeBadgeRadius);

  const QFont font = labelFont();
  const QFontMetricsF fm(font);
  const double iconSize = fm.height() + 2.0;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Icon and text swap sides with the layout direction. In a 76-wide pill with a 16-wide icon,
  // left to right puts the icon at 8 and the text at 28; right to left puts the icon at 52 and the
  // text at 8. The text is 40 wide in both cases.
  const double iconX = rtl ? r.right() - kTypeBadgeHPad - iconSize : r.left() + kTypeBadgeHPad;
  paintIcon(painter, QRectF(iconX, r.center().y() - iconSize / 2, iconSize, iconSize), type_, c);

  const double textW = r.width() - kTypeBadgeHPad * 2 - iconSize - kTypeBadgeGap;
  const double textX = rtl ? r.left() + kTypeBadgeHPad : iconX + iconSize + kTypeBadgeGap;
  painter.setFont(font);
  painter.setPen(c);
  painter.drawText(QRectF(textX, r.top(), textW, r.height()), Qt::AlignCenter, label(this, type_));
}

void SessionTypeBadge::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) {
    // Language and font alter the label's width, so the layout has to ask for sizeHint again; a
    // repaint alone would squeeze the new text into the old size.
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

PrivateSessionBadge::PrivateSessionBadge(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(text());
}

QString PrivateSessionBadge::text() const { return AppLocalizations::of(this).text(session_card_texts::individual); }

// A scheme that leaves the container colour unset holds an invalid QColor, and the plain secondary
// colour steps in. textColor makes the same test on its own colour, so a scheme should set both or
// neither to keep the pair matched.
QColor PrivateSessionBadge::fillColor() const {
  const AppColorScheme& s = sessionBadgeTheme().scheme;
  return s.secondaryContainer.isValid() ? s.secondaryContainer : s.secondary;
}

QColor PrivateSessionBadge::textColor() const {
  const AppColorScheme& s = sessionBadgeTheme().scheme;
  return s.onSecondaryContainer.isValid() ? s.onSecondaryContainer : s.onSecondary;
}

QFont PrivateSessionBadge::labelFont() const {
  QFont f = sessionBadgeTheme().textTheme.labelSmall.font();
  f.setWeight(QFont::Bold);
  return f;
}

QSize PrivateSessionBadge::sizeHint() const {
  const QFontMetricsF fm(labelFont());
  // Text 50 wide and 14 high gives a badge of 66 by 18.
  return {qCeil(fm.horizontalAdvance(text()) + kPrivateBadgeHPad * 2), qCeil(fm.height() + kPrivateBadgeVPad * 2)};
}

void PrivateSessionBadge::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect());
  painter.setPen(Qt::NoPen);
  painter.setBrush(fillColor());
  // A radius of half the height turns the ends into semicircles, 9 for a height of 18.
  painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  painter.setFont(labelFont());
  painter.setPen(textColor());
  painter.drawText(r, Qt::AlignCenter, text());
}

// Reacts to the same events as the type badge, since this size also depends on text and font.
void PrivateSessionBadge::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
