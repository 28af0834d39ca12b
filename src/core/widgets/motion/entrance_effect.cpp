/*
 * Fades and scales a widget in by redirecting its drawing through a temporary graphics effect.
 * `play` installs the effect and starts a clock whose value is the elapsed milliseconds; each tick
 * turns that value into an opacity and a scale, which `draw` applies to a pixmap of the widget. At
 * the end the effect is removed first and the callback runs after it.
 */
#include "core/widgets/motion/entrance_effect.h"

#include "core/widgets/motion/reduce_motion.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

namespace quorvi {

qreal EntranceEffect::opacityAt(const EntranceSpec& spec, int elapsedMs) {
  if (spec.fadeMs <= 0) return 1.0;
  const qreal t = qBound(0.0, qreal(elapsedMs) / spec.fadeMs, 1.0);
  return spec.fadeCurve.valueForProgress(t);
}

qreal EntranceEffect::scaleAt(const EntranceSpec& spec, int elapsedMs) {
  if (spec.scaleMs <= 0) return 1.0;
  // The clamp holds a finished part at its end value while the longer one goes on. With the
  // default spec, 130 ms is half of 260, the curve gives 0.875 and the scale is 0.94 + 0.06 *
  // 0.875 = 0.9925.
  const qreal t = qBound(0.0, qreal(elapsedMs) / spec.scaleMs, 1.0);
  return spec.fromScale + (1.0 - spec.fromScale) * spec.scaleCurve.valueForProgress(t);
}

EntranceEffect* EntranceEffect::play(QWidget* target, const EntranceSpec& spec,
                                     std::function<void()> onDone) {
  if (target == nullptr || ReduceMotion::enabled()) {
    if (onDone) onDone();
    return nullptr;
  }
  auto* effect = new EntranceEffect(target);
  // Set before the effect is installed, so the first frame already shows the starting values.
  effect->setValues(opacityAt(spec, 0), scaleAt(spec, 0));
  target->setGraphicsEffect(effect);  // the widget owns the effect now

  // One clock drives both curves; owned by the widget so removing the effect
  // at the end cannot delete the animation that is running the callback.
  const int total = qMax(spec.fadeMs, spec.scaleMs);
  auto* clock = new QVariantAnimation(target);
  clock->setStartValue(0);
  clock->setEndValue(total);
  clock->setDuration(qMax(1, total));
  QPointer<EntranceEffect> guard(effect);
  QObject::connect(clock, &QVariantAnimation::valueChanged, target,
                   [guard, spec](const QVariant& v) {
                     if (guard) guard->setValues(opacityAt(spec, v.toInt()), scaleAt(spec, v.toInt()));
                   });
  QObject::connect(clock, &QVariantAnimation::finished, target,
                   [guard, target, onDone = std::move(onDone)] {
                     // Another effect may have replaced this one, which deletes it and clears
                     // `guard`; the newer effect is then left in place, but `onDone` still runs.
                     if (guard && target->graphicsEffect() == guard.data()) {
                       target->setGraphicsEffect(nullptr);
                     }
                     if (onDone) onDone();
                   });
  clock->start(QAbstractAnimation::DeleteWhenStopped);
  return effect;
}

void EntranceEffect::setValues(qreal opacity, qreal scale) {
  opacity_ = opacity;
  scale_ = scale;
  update();
}

void EntranceEffect::draw(QPainter* painter) {
  if (qFuzzyCompare(opacity_, 1.0) && qFuzzyCompare(scale_, 1.0)) {
    drawSource(painter);
    return;
  }
  QPoint offset;
  const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
  if (pixmap.isNull()) return;
  // The pixmap's size is in device pixels: 200 at a ratio of 2 covers 100 logical units.
  const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
  const QRectF box(offset, logical);
  painter->save();
  painter->setOpacity(painter->opacity() * opacity_);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // Moving the centre to the origin and back makes the scaling work around the middle, not the top
  // left corner.
  painter->translate(box.center());
  painter->scale(scale_, scale_);
  painter->translate(-box.center());
  painter->drawPixmap(offset, pixmap);
  painter->restore();
}

}  // namespace quorvi
