/*
 * Draws a turning arc from one looping clock that writes a fraction from 0 to 1 into `t_` and asks
 * for a repaint. The angles are derived from `t_` during painting, and the colours are looked up
 * there too, so a theme change needs just a repaint. The clock is started on show and stopped on
 * hide.
 */
#include "core/widgets/motion/circular_spinner.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace quorvi {

namespace {
// One full cycle of the indeterminate arc.
constexpr int kCycleMs = 1333 * 2;
}  // namespace

CircularSpinner::CircularSpinner(qreal size, qreal strokeWidth, QWidget* parent)
    : QWidget(parent), size_(size), stroke_(strokeWidth), clock_(new QVariantAnimation(this)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  clock_->setStartValue(0.0);
  clock_->setEndValue(1.0);
  clock_->setDuration(kCycleMs);
  clock_->setLoopCount(-1);
  connect(clock_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    t_ = v.toReal();
    update();
  });
}

void CircularSpinner::setColors(QColor indicator, QColor track) {
  // The indicator alone decides: when it is invalid, both colours come from the theme and `track`
  // goes unused.
  themed_ = !indicator.isValid();
  indicator_ = indicator;
  track_ = track;
  update();
}

QColor CircularSpinner::indicatorColor() const {
  return themed_ ? AppTheme::current().scheme.primary : indicator_;
}

QColor CircularSpinner::trackColor() const {
  return themed_ ? AppColorScheme::withOpacity(AppTheme::current().scheme.primary, 0.12) : track_;
}

bool CircularSpinner::isSpinning() const { return clock_->state() == QAbstractAnimation::Running; }

QSize CircularSpinner::sizeHint() const {
  const int s = int(std::ceil(size_));
  return {s, s};
}

void CircularSpinner::showEvent(QShowEvent* event) {
  clock_->start();
  QWidget::showEvent(event);
}

void CircularSpinner::hideEvent(QHideEvent* event) {
  clock_->stop();
  QWidget::hideEvent(event);
}

void CircularSpinner::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void CircularSpinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The pen straddles the outline, so the box shrinks by half a stroke on each side: size 36 and
  // stroke 4 give a 32-wide box and a painted ring 36 across.
  const qreal inset = stroke_ / 2.0;
  const QRectF box((width() - size_) / 2.0 + inset, (height() - size_) / 2.0 + inset, size_ - stroke_,
                   size_ - stroke_);
  if (const QColor track = trackColor(); track.isValid() && track.alpha() > 0) {
    p.setPen(QPen(track, stroke_, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(box);
  }
  // The head runs ahead in the first half of the cycle and the tail catches
  // up in the second, while the whole arc turns.
  const qreal phase = std::fmod(t_ * 2.0, 1.0);
  const QEasingCurve ease(QEasingCurve::InOutCubic);
  const qreal head = ease.valueForProgress(qMin(1.0, phase * 2.0));
  const qreal tail = ease.valueForProgress(qMax(0.0, phase * 2.0 - 1.0));
  // At `t_` = 0.2 the phase is 0.4, the head is eased to 0.968 and the tail is 0, so the arc spans
  // about 262 degrees.
  const qreal sweep = 10.0 + 260.0 * (head - tail);
  // At mid-cycle the tail's 270 degrees pass to the `floor` term, so the start does not jump
  // there.
  const qreal start = -90.0 - (t_ * 720.0 + 270.0 * std::floor(t_ * 2.0) + 270.0 * tail);
  p.setPen(QPen(indicatorColor(), stroke_, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(box, int(start * 16), int(-sweep * 16));
}

}  // namespace quorvi
