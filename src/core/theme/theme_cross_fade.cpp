#include "core/theme/theme_cross_fade.h"

#include "core/widgets/motion/reduce_motion.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quorvi {

ThemeCrossFadeOverlay::ThemeCrossFadeOverlay(QPixmap picture, QWidget* window)
    : QWidget(window), picture_(std::move(picture)) {
  setObjectName(QStringLiteral("theme-cross-fade"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void ThemeCrossFadeOverlay::setOpacity(qreal opacity) {
  if (qFuzzyCompare(opacity_, opacity)) return;
  opacity_ = opacity;
  update();
}

void ThemeCrossFadeOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(opacity_);
  painter.drawPixmap(QPoint(0, 0), picture_);
}

ThemeCrossFade::ThemeCrossFade(QWidget& anchor) : QObject(&anchor), anchor_(anchor) {}

ThemeCrossFade::~ThemeCrossFade() { drop(); }

void ThemeCrossFade::run(const std::function<void()>& apply) {
  QWidget* window = anchor_.window();
  if (ReduceMotion::enabled() || !window->isVisible() || window->size().isEmpty()) {
    finish();
    if (apply) apply();
    return;
  }
  // Pictured as it shows now: a fade still running is part of the picture,
  // so the next one starts where the eye is.
  QPixmap picture = window->grab();
  drop();
  window_ = window;
  window->installEventFilter(this);
  auto* overlay = new ThemeCrossFadeOverlay(std::move(picture), window);
  overlay->setGeometry(window->rect());
  overlay->raise();
  overlay->show();
  overlay_ = overlay;

  if (apply) apply();

  auto* animation = new QVariantAnimation(this);
  animation->setDuration(kDurationMs);
  animation->setEasingCurve(QEasingCurve::Linear);
  animation->setStartValue(1.0);
  animation->setEndValue(0.0);
  connect(animation, &QVariantAnimation::valueChanged, overlay, [overlay](const QVariant& value) {
    overlay->setOpacity(value.toReal());
  });
  connect(animation, &QVariantAnimation::finished, this, [this, animation] {
    if (animation_ == animation) finish();
  });
  animation_ = animation;
  Q_EMIT started();
  animation->start();
}

void ThemeCrossFade::finish() {
  if (!overlay_ && !animation_) return;
  drop();
  Q_EMIT finished();
}

void ThemeCrossFade::drop() {
  if (animation_) {
    QVariantAnimation* animation = animation_.data();
    animation_ = nullptr;
    animation->stop();
    animation->deleteLater();
  }
  if (window_) window_->removeEventFilter(this);
  window_ = nullptr;
  // Gone now, not on the next turn: nothing of the old look may stay drawn.
  delete overlay_.data();
}

bool ThemeCrossFade::eventFilter(QObject* watched, QEvent* event) {
  // A picture of the old size would no longer fit: show the new look at once.
  if (watched == window_.data() && event->type() == QEvent::Resize) finish();
  return QObject::eventFilter(watched, event);
}

}  // namespace quorvi
