/*
 * Moves a highlight across a widget by changing `phase_` from a looping clock and repainting the
 * target, whose paint code asks for the gradient at that phase. An event filter on the target
 * starts the clock on show and stops it on hide. A change of the reduce-motion switch goes through
 * `start` as well, which either freezes or runs the sweep.
 */
#include "core/widgets/motion/shimmer.h"

#include "core/widgets/motion/reduce_motion.h"

#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>

namespace quorvi {

Shimmer::Shimmer(QWidget* target, QColor base, QColor highlight)
    : QObject(target), target_(target), base_(base), highlight_(highlight) {
  sweep_ = new QVariantAnimation(this);
  sweep_->setStartValue(0.0);
  sweep_->setEndValue(1.0);
  sweep_->setDuration(kPeriodMs);
  sweep_->setLoopCount(-1);
  sweep_->setEasingCurve(QEasingCurve::Linear);
  connect(sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    phase_ = v.toReal();
    if (target_) target_->update();
  });
  connect(&ReduceMotion::instance(), &ReduceMotion::changed, this, [this] {
    // A hidden target needs nothing now, as its next show event calls `start` and reads the switch
    // then.
    if (target_ && target_->isVisible()) start();
  });
  target->installEventFilter(this);
  if (target->isVisible()) start();
}

void Shimmer::setColors(QColor base, QColor highlight) {
  base_ = base;
  highlight_ = highlight;
  if (target_) target_->update();
}

bool Shimmer::isRunning() const { return sweep_->state() == QAbstractAnimation::Running; }

void Shimmer::start() {
  if (ReduceMotion::enabled()) {
    sweep_->stop();
    phase_ = 0.5;
    if (target_) target_->update();
    return;
  }
  if (!isRunning()) sweep_->start();
}

void Shimmer::stop() { sweep_->stop(); }

bool Shimmer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_) {
    if (event->type() == QEvent::Show) start();
    else if (event->type() == QEvent::Hide) stop();
  }
  return QObject::eventFilter(watched, event);
}

QLinearGradient Shimmer::gradient(const QRectF& rect) const {
  return gradientAt(rect, phase_, base_, highlight_);
}

QLinearGradient Shimmer::gradientAt(const QRectF& rect, qreal t, QColor base, QColor highlight) {
  // A strip as high as the shape and three times as wide; its band (the middle
  // 30 %) lies just left of the shape at t = 0 and just right of it at t = 1.
  const qreal w = rect.width();
  // For a shape from 0 to 100, `left` is -200 at t = 0 and the band covers -95 to -5; at t = 0.5
  // it covers 5 to 95, and at t = 1 it covers 105 to 195.
  const qreal left = rect.left() - 2.0 * w + 2.0 * w * t;
  QLinearGradient g(QPointF(left, rect.top()), QPointF(left + 3.0 * w, rect.top() + rect.height() / 2.0));
  g.setColorAt(0.0, base);
  g.setColorAt(0.35, base);
  g.setColorAt(0.5, highlight);
  g.setColorAt(0.65, base);
  g.setColorAt(1.0, base);
  g.setSpread(QGradient::PadSpread);
  return g;
}

}  // namespace quorvi
