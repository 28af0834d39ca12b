/*
 * Draws and drives one tinted action tile on top of QAbstractButton, which supplies the press
 * handling, the text and the clicked signal. A click runs the stored callback and then emits
 * activated(). playEntrance() starts an animation that writes scale_ and asks for a repaint, and
 * paintEvent() reads scale_ to size the tile. Measuring and painting share labelFont(), tileRect()
 * and the k constants, so a change to one of them moves the size hints, the cut label and the
 * drawing together.
 */
#include "core/widgets/glassmorphism/glass_slidable_action.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quorvi {

// Only the address of the icon is kept, so the HugeIcon passed in must outlive this button. The
// label is stored as the button's own text, which is where label(), sizeHint() and shownLabel()
// read it from.
GlassSlidableAction::GlassSlidableAction(const HugeIcon& icon, const QString& label, QColor color,
                                         std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), icon_(&icon), color_(color), onPressed_(std::move(onPressed)),
      grow_(new QVariantAnimation(this)) {
  setText(label);
  setAccessibleName(label);
  setToolTip(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Expanding both ways lets a layout stretch the tile over its whole slot; sizeHint() is then a
  // preference, not a limit.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grow_->setStartValue(0.8);
  grow_->setEndValue(1.0);
  grow_->setDuration(200);
  // OutBack overshoots its end value by about a tenth of the range, so scale_ briefly reaches
  // about 1.02 before it settles at 1.0. A tile 100 px wide then paints about 1 px past each side,
  // which the 4 px inset absorbs.
  grow_->setEasingCurve(QEasingCurve::OutBack);
  // scale_ starts at 1.0 and changes only through an entrance, so a tile whose entrance is not
  // played is painted at full size.
  connect(grow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    scale_ = v.toReal();
    update();
  });
  // The callback runs before activated(), so a pane that closes on the signal does so after the
  // action has been carried out. An empty callback is skipped and the signal still goes out. The
  // callback must leave this button alive, because the signal is emitted on it afterwards.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onPressed_) onPressed_();
    Q_EMIT activated();
  });
}

void GlassSlidableAction::playEntrance() {
  // Stopping first makes a repeated call start over instead of continuing a run that is still in
  // progress.
  grow_->stop();
  if (ReduceMotion::enabled()) {
    // A run stopped halfway can leave scale_ at, say, 0.9, so the full size is set explicitly
    // here.
    scale_ = 1.0;
    update();
    return;
  }
  // Set by hand so that a paint arriving before the animation reports its first new value does not
  // flash the tile at full size.
  scale_ = 0.8;
  grow_->start();
}

// The family comes from the current theme, while size and weight are fixed here. Built anew on
// each call, so a theme change needs no cached font to be refreshed.
QFont GlassSlidableAction::labelFont() const {
  QFont f = AppTheme::current().font();
  f.setPixelSize(kLabelSize);
  f.setWeight(QFont::Bold);
  return f;
}

// A widget of 100 x 80 px gives a tile of 92 x 72 px that starts at (4, 4).
QRectF GlassSlidableAction::tileRect() const {
  return QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
}

// The theme is asked on each call, so the repaint in changeEvent() is enough to switch between the
// dark and the light opacity.
QColor GlassSlidableAction::tileFill() const {
  return AppColorScheme::withOpacity(color_, AppTheme::current().isDark() ? 0.22 : 0.12);
}

QColor GlassSlidableAction::tileBorder() const { return AppColorScheme::withOpacity(color_, 0.30); }

QString GlassSlidableAction::shownLabel() const {
  // The 8 px are the 4 px text margins on the left and right in paintEvent(); keep both in step or
  // the cut will not match the drawn box. A button 100 px wide leaves 84 px for the label. Below
  // 16 px the difference would turn negative, so it is held at 0.
  return QFontMetricsF(labelFont()).elidedText(text(), Qt::ElideRight, qMax<qreal>(0, tileRect().width() - 8));
}

QSize GlassSlidableAction::sizeHint() const {
  const QFontMetricsF fm(labelFont());
  // Of the 16 extra px in width, 8 are the text margins and 8 are slack, so the label is not cut
  // at this size. The 24 extra px in height leave about 12 px above and below the block: with a 16
  // px text line the hint is 80 px, the tile 72 px and the block 48 px.
  return {int(fm.horizontalAdvance(text())) + 2 * kInset + 16, kIconSize + kGap + int(fm.height()) + 2 * kInset + 24};
}

// The least height leaves a tile exactly as tall as the icon, 26 px. At the least width of 16 px
// the label has no room left.
QSize GlassSlidableAction::minimumSizeHint() const { return {2 * kInset + 8, 2 * kInset + kIconSize}; }

void GlassSlidableAction::changeEvent(QEvent* event) {
  // The colours are looked up while painting, so a repaint is all a palette change needs.
  if (event->type() == QEvent::PaletteChange) update();
  QAbstractButton::changeEvent(event);
}

void GlassSlidableAction::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF tile = tileRect();
  // Moving the origin to the tile's centre, scaling and moving back makes the tile grow from its
  // middle. Everything painted below goes through this transform, so icon and label grow along
  // with the tile.
  p.translate(tile.center());
  p.scale(scale_, scale_);
  p.translate(-tile.center());
  p.setPen(QPen(tileBorder(), 1));
  p.setBrush(tileFill());
  // The half pixel keeps the 1 px border, which is drawn centred on its path, inside the tile and
  // on whole pixels.
  p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  // Pressed and focused share one overlay, laid over the fill but under the icon and label, which
  // keep their full colour.
  if (isDown() || hasFocus()) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(color_, 0.10));
    p.drawRoundedRect(tile, kRadius, kRadius);
  }
  const QFont font = labelFont();
  const QFontMetricsF fm(font);
  const qreal block = kIconSize + kGap + fm.height();
  // Icon, gap and label are centred as one block. In a button 80 px high with a 16 px text line
  // the centre is at 40 and the block is 48 px, so the icon starts at 16 and the label at 48.
  const qreal top = tile.center().y() - block / 2;
  HugeIconPainter::paint(p, QRectF(tile.center().x() - kIconSize / 2.0, top, kIconSize, kIconSize), *icon_, color_);
  p.setFont(font);
  p.setPen(color_);
  p.drawText(QRectF(tile.left() + 4, top + kIconSize + kGap, tile.width() - 8, fm.height()),
             Qt::AlignCenter | Qt::TextSingleLine, shownLabel());
}

}  // namespace quorvi
