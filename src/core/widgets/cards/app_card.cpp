/*
 * Paints a rounded card around one child widget and, when a callback is set, makes it act like a
 * button for mouse and keyboard. A press starts a ripple animation whose progress and opacity are
 * stored in members that paintEvent reads. The pressed flag links the mouse handlers to the
 * animation: the tint holds while the button is down and fades once it is released.
 */
#include "core/widgets/cards/app_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace quorvi {

namespace {
constexpr int kRippleMs = 450;
constexpr double kRippleOpacity = 0.10;
}  // namespace

BoxShadows AppCard::restingShadow(const AppColorScheme& scheme) {
  return {BoxShadow{AppColorScheme::withOpacity(scheme.shadow, scheme.isDark() ? 0.28 : 0.06), {0, 4}, 16}};
}

BoxShadows AppCardShadow::of(const AppColorScheme& scheme) {
  return {BoxShadow{AppColorScheme::withOpacity(scheme.shadow, 0.12), {0, 3}, 10}};
}

AppCard::AppCard(QWidget* child, QMargins padding, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("AppCard"));
  layout_->setContentsMargins(padding);
  layout_->setSpacing(0);
  setChild(child);
  setOnTap(std::move(onTap));
  // The shadow is passed as a function that reads the current theme when called, not as a value
  // fixed at construction.
  new BoxShadowCaster(this, kRadius, [] { return restingShadow(AppTheme::current().scheme); });
}

// The card owns its child: a replaced one is deleted, and null leaves the card empty. The early
// return keeps a repeated call from deleting the widget it was given.
void AppCard::setChild(QWidget* child) {
  if (child_ == child) return;
  delete child_;
  child_ = child;
  if (child != nullptr) layout_->addWidget(child);
}

QMargins AppCard::padding() const { return layout_->contentsMargins(); }
void AppCard::setPadding(QMargins padding) { layout_->setContentsMargins(padding); }

void AppCard::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AppCard::startRipple(QPointF center) {
  rippleCenter_ = center;
  // Created on the first press and reused for later ones.
  if (ripple_ == nullptr) {
    ripple_ = new QVariantAnimation(this);
    ripple_->setStartValue(0.0);
    ripple_->setEndValue(1.0);
    ripple_->setDuration(kRippleMs);
    ripple_->setEasingCurve(QEasingCurve::OutCubic);
    connect(ripple_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      rippleProgress_ = v.toReal();
      // While held, the tint stays at 0.10; after release it follows the progress, so halfway
      // through it is 0.05.
      rippleOpacity_ = pressed_ ? kRippleOpacity : kRippleOpacity * (1.0 - rippleProgress_);
      update();
    });
    connect(ripple_, &QVariantAnimation::finished, this, [this] {
      // If the button is still held at the end, the tint stays until mouseReleaseEvent clears it.
      if (!pressed_) rippleOpacity_ = 0.0;
      update();
    });
  }
  // start() does nothing on a running animation, so it is stopped first to make a quick second
  // press begin again from the new centre.
  ripple_->stop();
  rippleOpacity_ = kRippleOpacity;
  ripple_->start();
}

void AppCard::mousePressEvent(QMouseEvent* event) {
  if (!onTap_ || event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressed_ = true;
  startRipple(event->position());
  event->accept();
}

void AppCard::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  pressed_ = false;
  // An animation that ended during a long press sends no more values to fade the tint, so it is
  // cleared here.
  if (ripple_ != nullptr && ripple_->state() != QAbstractAnimation::Running) rippleOpacity_ = 0.0;
  update();
  event->accept();
  // Releasing outside the card cancels the tap. The callback runs last, after the press state is
  // reset.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void AppCard::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (onTap_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    // pressed_ is not set for keys, so this ripple fades while it spreads.
    startRipple(rect().center());
    event->accept();
    onTap_();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AppCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void AppCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the 1 px outline inside the widget instead of cutting off its outer
  // half.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);
  p.fillPath(shape, QuorviSurfaces::card(scheme));
  if (rippleOpacity_ > 0.0) {
    p.save();
    // Keeps the circle inside the rounded corners; restore() lifts the clip before the outline is
    // drawn.
    p.setClipPath(shape);
    // The distance to the farthest corner, so the full circle covers the card: a tap at (50, 20)
    // on 200 × 100 gives hypot(150, 80) = 170.
    const qreal maxR = std::hypot(qMax(rippleCenter_.x(), width() - rippleCenter_.x()),
                                  qMax(rippleCenter_.y(), height() - rippleCenter_.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(scheme.onSurface, rippleOpacity_));
    // Starts at a tenth of the full radius, 17 px in that example, so the press is visible at
    // once.
    const qreal r = maxR * qMax(0.1, rippleProgress_);
    p.drawEllipse(rippleCenter_, r, r);
    p.restore();
  }
  if (hasFocus() && onTap_) {
    p.fillPath(shape, AppColorScheme::withOpacity(scheme.onSurface, 0.06));
  }
  // The outline goes on last, so neither ripple nor focus tint covers it.
  p.setPen(QPen(scheme.outlineVariant, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}

}  // namespace quorvi
