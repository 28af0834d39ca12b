/*
 * Builds the icons, texts and tappable surfaces that the report widgets share. Icons and texts
 * take their colour as a function instead of a fixed value, so it can be asked for again when the
 * theme changes. The painted widgets read scheme() while painting, so a repaint is enough for them
 * to pick up new colours. TapArea tracks hover and press itself, while NavButton leaves clicks and
 * the disabled state to QAbstractButton.
 */
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "l10n/app_localizations.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quorvi::report_ui {

namespace {

// A colourless kit icon draws in its palette's text colour.
void reportFollowIconColor(QWidget* icon, StyledText::ColorFn color) {
  // The palette stores a plain colour, so a theme switch would leave the old one in place unless
  // this step ran again.
  ThemeApplier::restyleOnApply(icon, [icon, color = std::move(color)] {
    QPalette palette = icon->palette();
    palette.setColor(QPalette::WindowText, color());
    icon->setPalette(palette);
  });
}

}  // namespace

AutoQuorviMaterialIcon* materialIcon(const MaterialIcon& icon, qreal size, StyledText::ColorFn color, QWidget* parent) {
  auto* widget = new AutoQuorviMaterialIcon(icon, size, std::nullopt, parent);
  reportFollowIconColor(widget, std::move(color));
  return widget;
}

AutoQuorviIcon* hugeIcon(const HugeIcon& icon, StyledText::ColorFn color, qreal size, QWidget* parent) {
  auto* widget = new AutoQuorviIcon(icon, std::nullopt, size, parent);
  reportFollowIconColor(widget, std::move(color));
  return widget;
}

bool isEnglish(const QWidget* widget) { return AppLocalizations::of(widget).isEnglish(); }

QString languageCode(const QWidget* widget) { return AppLocalizations::of(widget).localeName(); }

StyledText* text(const QString& value, double size, int weight, StyledText::ColorFn color, int maxLines,
                 QWidget* parent) {
  auto* t = new StyledText(value, themetext::font(&AppTextTheme::bodyMedium, size, weight), std::move(color), parent);
  t->setMaxLines(maxLines);
  return t;
}

TapArea::TapArea(qreal radius, QWidget* parent) : QWidget(parent), radius_(radius) {
  setAttribute(Qt::WA_Hover);
}

// May be called again at any time. An empty function turns the area off: the cursor goes back to
// the arrow, and the repaint removes a wash that is still showing.
void TapArea::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void TapArea::paintEvent(QPaintEvent*) {
  if (!onTap_ || (!hovered_ && !pressed_)) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(alpha(scheme().onSurface, pressed_ ? 0.10 : 0.05));
  p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

void TapArea::mousePressEvent(QMouseEvent* event) {
  // Without an action the press goes to QWidget, which ignores it, so the parent widget gets a
  // chance to handle it.
  if (onTap_ && event->button() == Qt::LeftButton) {
    pressed_ = true;
    update();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
  if (pressed_ && event->button() == Qt::LeftButton) {
    pressed_ = false;
    update();
    // onTap_ is tested again because the action may have been cleared since the press. Releasing
    // outside the area cancels the tap.
    if (onTap_ && rect().contains(event->position().toPoint())) {
      // A copy: the action may rebuild the owner of this area.
      const auto action = onTap_;
      action();
    }
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void TapArea::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

// Ends a pending press as well, so a release that comes later runs nothing.
void TapArea::leaveEvent(QEvent* event) {
  hovered_ = false;
  pressed_ = false;
  update();
  QWidget::leaveEvent(event);
}

NavButton::NavButton(const MaterialIcon& icon, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
  setFixedSize(32, 32);
  setCursor(Qt::PointingHandCursor);
  // Hover tracking repaints the button when the pointer enters or leaves, which keeps the
  // underMouse() wash in paintEvent() current.
  setAttribute(Qt::WA_Hover);
  if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QColor NavButton::iconColor() const {
  return isEnabled() ? scheme().primary : alpha(scheme().onSurface, 0.3);
}

void NavButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (isEnabled() && (underMouse() || isDown())) {
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(scheme().primary, isDown() ? 0.16 : 0.08));
    p.drawRoundedRect(QRectF(rect()), 16, 16);
  }
  // Centres an 18 by 18 box: in the fixed 32 by 32 button it runs from 16 - 9 = 7 to 25 on both
  // axes.
  const QRectF box(QPointF(width() / 2.0 - 9, height() / 2.0 - 9), QSizeF(18, 18));
  MaterialIconPainter::paint(p, box, icon_, iconColor(), layoutDirection());
}

ControlFrame::ControlFrame(QWidget* parent) : QWidget(parent) {}

void ControlFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(alpha(scheme().outlineVariant, 0.5), 1));
  p.setBrush(QuorviSurfaces::card(scheme()));
  // The half-unit inset keeps the one-wide border inside the widget: at a width of 100 the line is
  // centred on 0.5 and 99.5 and covers 0 to 100.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace quorvi::report_ui
