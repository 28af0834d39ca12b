/*
 * The shared press behaviour of the small buttons, and the two that paint it as text or as an
 * icon. KitPressable holds the action and the hover flag and turns the button's state into an
 * opacity; the paintEvent() of each subclass asks stateLayerOpacity() for it and draws that layer
 * under its content. Colours and text styles are functions of the theme, called anew for each
 * paint or measurement, so a theme change needs a repaint but no new button.
 */
#include "core/widgets/filters/kit_buttons.h"

#include "core/theme/app_theme.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvi {

KitPressable::KitPressable(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Disabled until setOnTap() supplies an action.
  setEnabled(false);
  // Connected once; the lambda reads onTap_ at click time, so replacing the action needs no new
  // connection.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

void KitPressable::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  // Test the member, not the parameter, which has just been moved from.
  setEnabled(static_cast<bool>(onTap_));
  update();
}

// The order sets the priority: disabled beats all, and pressed beats hovered or focused. hovered_
// may still be true on a disabled button.
double KitPressable::stateLayerOpacity() const {
  if (!isEnabled()) return 0.0;
  if (isDown()) return 0.12;
  if (hovered_ || hasFocus()) return 0.08;
  return 0.0;
}

void KitPressable::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) update();
  QAbstractButton::changeEvent(event);
}

void KitPressable::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void KitPressable::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// color and style must hold callable functions: they are called without a check, and an empty
// std::function throws.
KitTextButton::KitTextButton(const QString& label, ColorOf color, StyleOf style, QSize minimum,
                             int horizontalPadding, QWidget* parent)
    : KitPressable(parent),
      color_(std::move(color)),
      style_(std::move(style)),
      minimum_(minimum),
      padding_(horizontalPadding) {
  setLabel(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KitTextButton::setLabel(const QString& label) {
  setText(label);
  setAccessibleName(label);
  // sizeHint() depends on the text, so the layout has to ask for it again.
  updateGeometry();
  update();
}

QFont KitTextButton::labelFont() const { return style_(AppTheme::current()).font(); }

QSize KitTextButton::sizeHint() const {
  const QFontMetricsF fm(labelFont());
  // A text 57.3 wide with padding 8 gives 58 + 16 = 74; minimum_ then acts as a floor for width
  // and height separately.
  const int w = int(std::ceil(fm.horizontalAdvance(text()))) + 2 * padding_;
  const int h = int(std::ceil(fm.height()));
  return QSize(w, h).expandedTo(minimum_);
}

QSize KitTextButton::minimumSizeHint() const { return minimum_; }

void KitTextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  QColor color = color_(theme);
  // Replaced before the layer and text are drawn, so the disabled look overrides the button's own
  // colour role.
  if (!isEnabled()) color = AppColorScheme::withOpacity(theme.scheme.onSurface, 0.38);
  if (const double layer = stateLayerOpacity(); layer > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(color, layer));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
  }
  painter.setFont(labelFont());
  painter.setPen(color);
  const QRect inner = rect().adjusted(padding_, 0, -padding_, 0);
  const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, inner.width() + 1);
  painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

KitIconButton::KitIconButton(KitIcon icon, qreal iconSize, ColorOf color, int extent, QWidget* parent)
    : KitPressable(parent), icon_(icon), iconSize_(iconSize), color_(std::move(color)), extent_(extent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KitIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  const QColor color = color_(theme);
  if (const double layer = stateLayerOpacity(); layer > 0) {
    painter.setPen(Qt::NoPen);
    // The layer takes onSurface, not the icon's own colour as in KitTextButton.
    painter.setBrush(AppColorScheme::withOpacity(theme.scheme.onSurface, layer));
    painter.drawEllipse(QRectF(rect()));
  }
  icon_.paint(painter, QRectF(rect()), iconSize_, color, layoutDirection());
}

// The language is looked up on each call, so a tooltip already set keeps its old text until the
// caller sets it again.
QString kitCloseTooltip() { return AppLocalizations::current().pick(u"إغلاق", u"Close"); }

QString kitDeleteTooltip() { return AppLocalizations::current().pick(u"حذف", u"Delete"); }

}  // namespace quorvi
