#pragma once

#include "core/widgets/motion/reduce_motion.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <functional>

namespace quorvi {

/// Moves a value to `to` over `ms`, starting at `from`, calling `apply` on
/// every step. `animation` is the one running animation of that value: a new
/// call replaces it. With reduce motion on (or from == to) the value jumps.
inline void kitAnimate(QVariantAnimation*& animation, QObject* owner, double from, double to, int ms,
                       std::function<void(double)> apply,
                       QEasingCurve curve = QEasingCurve::Linear) {
  if (animation != nullptr) {
    animation->stop();
    animation->deleteLater();
    animation = nullptr;
  }
  if (ReduceMotion::enabled() || qFuzzyCompare(from + 1.0, to + 1.0)) {
    apply(to);
    return;
  }
  animation = new QVariantAnimation(owner);
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setDuration(ms);
  animation->setEasingCurve(curve);
  QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                   [apply = std::move(apply)](const QVariant& v) { apply(v.toDouble()); });
  animation->start();
}

}  // namespace quorvi
