/*
 * Paints a three-part pill and turns a mouse release on a segment into a call of the handler given
 * at construction. Reporting and showing are separate: choose only passes the mode on, and
 * current_ changes in setCurrent alone, so the raised shape stays where it is until that is
 * called. Painting reads two values: current_ picks the bold label at once, while highlight_, a
 * fractional segment index driven by slide_, places the raised shape.
 */
#include "features/schedule/presentation/widgets/weekly/weekly_view_mode_switch.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quorvi {

WeeklyViewModeSwitch::WeeklyViewModeSwitch(WeeklyScheduleViewMode current, QStringList labels,
                                           std::function<void(WeeklyScheduleViewMode)> onChosen, QWidget* parent)
    : QWidget(parent), current_(current), labels_(std::move(labels)), onChosen_(std::move(onChosen)),
      highlight_(int(current)) {
  setObjectName(QStringLiteral("weekly-view-mode"));
  // A reader hears the mode shown.
  setAccessibleName(labels_.value(int(current_)));
  setFixedHeight(sizeHint().height());
  setCursor(Qt::PointingHandCursor);
  slide_ = new QVariantAnimation(this);
  slide_->setDuration(200);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    highlight_ = v.toReal();
    update();
  });
}

void WeeklyViewModeSwitch::setCurrent(WeeklyScheduleViewMode mode) {
  if (mode == current_) return;
  const qreal from = highlight_;
  current_ = mode;
  setAccessibleName(labels_.value(int(current_)));
  if (ReduceMotion::enabled()) {
    highlight_ = int(mode);
    update();
    return;
  }
  // Starting from the highlight's present place lets a change made in mid-slide go on without a
  // jump. Both ends are qreal because QVariantAnimation interpolates between values of one type.
  slide_->stop();
  slide_->setStartValue(from);
  slide_->setEndValue(qreal(int(mode)));
  slide_->start();
}

QRectF WeeklyViewModeSwitch::segmentRect(WeeklyScheduleViewMode mode) const {
  // Leaves 4 px around the segments. At 360 px wide each one is 117.33 px, so mode 0 starts at x
  // 4, or at 238.67 right to left, where it takes position 2.
  const qreal w = (width() - 8) / 3.0;
  const int position = layoutDirection() == Qt::RightToLeft ? 2 - int(mode) : int(mode);
  return {4 + position * w, 4, w, height() - 8.0};
}

void WeeklyViewModeSwitch::choose(WeeklyScheduleViewMode mode) {
  if (onChosen_) onChosen_(mode);
}

void WeeklyViewModeSwitch::mouseReleaseEvent(QMouseEvent* event) {
  // A release in the margin hits no segment and goes to the base class.
  for (int i = 0; i < 3; ++i) {
    const auto mode = WeeklyScheduleViewMode(i);
    if (segmentRect(mode).contains(event->position())) {
      choose(mode);
      return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void WeeklyViewModeSwitch::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(s.surfaceContainerHigh);
  p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);

  // The raised segment, between two positions while it moves.
  const QRectF a = segmentRect(WeeklyScheduleViewMode(int(std::floor(highlight_))));
  // At highlight 1.25 the shape lies a quarter of the way from segment 1 to segment 2; at a whole
  // number both rectangles are the same and t is 0.
  const QRectF b = segmentRect(WeeklyScheduleViewMode(std::min(2, int(std::ceil(highlight_)))));
  const qreal t = highlight_ - std::floor(highlight_);
  const QRectF raised(a.left() + (b.left() - a.left()) * t, a.top(), a.width(), a.height());
  p.setBrush(AppColorScheme::withOpacity(s.shadow, 0.10));
  p.drawRoundedRect(raised.translated(0, 1.5), raised.height() / 2, raised.height() / 2);
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(raised, raised.height() / 2, raised.height() / 2);

  for (int i = 0; i < 3; ++i) {
    const auto mode = WeeklyScheduleViewMode(i);
    const bool selected = mode == current_;
    QFont font = theme.textTheme.labelLarge.withWeight(selected ? QFont::Bold : QFont::Medium).font();
    p.setFont(font);
    p.setPen(selected ? s.primary : s.onSurfaceVariant);
    const QRectF r = segmentRect(mode);
    p.drawText(r, Qt::AlignCenter, QFontMetricsF(font).elidedText(labels_.value(i), Qt::ElideRight, r.width() - 12));
  }
}

}  // namespace quorvi
