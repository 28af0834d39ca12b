/*
 * Draws a selectable tile by hand, with a child text block for the label between a painted icon
 * and a round mark. Label geometry and painting share the same constants, so a change to one has
 * to suit the other. Selection has two speeds: restyle() switches the label's weight and colour at
 * once, while fill, border, icon and mark blend with the animated progress. The tile's height
 * follows its width through the label's wrapping.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_tile.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/filters/kit_text_block.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_block_colors.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace quorvi::wizard_blocks {

namespace {
constexpr int kStageTilePadding = 12;
constexpr int kStageTileIcon = 22;
constexpr int kStageTileGap = 10;
constexpr int kStageTileMark = 18;
constexpr double kStageTileRadius = 14;
}  // namespace

StageTile::StageTile(const QString& label, MaterialIcon icon, bool selected, std::function<void()> onTap,
                     QWidget* parent)
    : SelectableBlockButton(label, selected, std::move(onTap), parent), icon_(icon) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  label_ = new KitTextBlock([](const AppTheme& theme) { return theme.textTheme.labelLarge; }, this);
  // The label covers part of the tile; clicks on it have to reach the button underneath.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->setMaxLines(2);
  label_->setText(label);
  // The base constructor does not call selectionChanged(), so the initial state is styled here.
  restyle();
}

void StageTile::restyle() {
  const bool selected = isSelected();
  label_->setStyleOf([selected](const AppTheme& theme) {
    return theme.textTheme.labelLarge.withSize(13.5)
        .withWeight(selected ? 700 : 500)
        .withColor(selected ? theme.scheme.primary : theme.scheme.onSurface);
  });
  // A bolder label can wrap differently, so its height and position are worked out again.
  placeLabel();
  updateGeometry();
}

int StageTile::labelRoom(int width) const {
  // Subtracts what surrounds the label: at 180 px, 180 - 24 - 22 - 18 - 20 leaves 96. The floor of
  // 1 keeps the width positive on very narrow tiles.
  return qMax(1, width - 2 * kStageTilePadding - kStageTileIcon - kStageTileMark - 2 * kStageTileGap);
}

// Room for two label lines whatever the label, so tiles in a row line up.
int StageTile::heightForWidth(int width) const {
  const int twoLines = qMax(label_->heightForWidth(labelRoom(width)),
                            int(std::ceil(2 * label_->textStyle().lineHeight())));
  return qMax(kMinHeight, 2 * kStageTilePadding + twoLines);
}

QSize StageTile::sizeHint() const { return {180, heightForWidth(180)}; }

QSize StageTile::minimumSizeHint() const { return {120, kMinHeight}; }

void StageTile::placeLabel() {
  const int room = labelRoom(width());
  const int h = label_->heightForWidth(room);
  // Measured from the start edge, then passed through kitVisualRect() for the widget's direction.
  // The label starts at 12 + 22 + 10 = 44; in a 180 px tile it ends at 140, one gap before the
  // mark at 150.
  const QRectF logical(kStageTilePadding + kStageTileIcon + kStageTileGap, (height() - h) / 2.0, room, h);
  label_->setGeometry(kitVisualRect(*this, logical).toRect());
}

void StageTile::resizeEvent(QResizeEvent* event) {
  SelectableBlockButton::resizeEvent(event);
  placeLabel();
}

void StageTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const double t = selectionProgress();

  // The border grows to 1.6 px when selected; an inset of half that keeps it inside the widget
  // throughout the animation.
  const QRectF box = QRectF(rect()).adjusted(0.8, 0.8, -0.8, -0.8);
  const QColor fill = mixColor(QuorviSurfaces::field(s), AppColorScheme::withOpacity(s.primary, 0.10), t);
  const QColor border = mixColor(AppColorScheme::withOpacity(s.outlineVariant, 0.7), s.primary, t);
  painter.setPen(QPen(border, 1 + 0.6 * t));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, kStageTileRadius, kStageTileRadius);
  // Hover, focus and press share one tint laid over the fill, stronger while pressed.
  if (isDown() || underMouse() || hasFocus()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(s.primary, isDown() ? 0.10 : 0.06));
    painter.drawRoundedRect(box, kStageTileRadius, kStageTileRadius);
  }

  const double cy = height() / 2.0;
  const QRectF iconBox =
      kitVisualRect(*this, QRectF(kStageTilePadding, cy - kStageTileIcon / 2.0, kStageTileIcon, kStageTileIcon));
  KitIcon(icon_).paint(painter, iconBox, kStageTileIcon, mixColor(s.onSurfaceVariant, s.primary, t),
                       layoutDirection());

  const QRectF markBox = kitVisualRect(
      *this, QRectF(width() - kStageTilePadding - kStageTileMark, cy - kStageTileMark / 2.0, kStageTileMark,
                    kStageTileMark));
  const QRectF ring = markBox.adjusted(0.75, 0.75, -0.75, -0.75);
  painter.setPen(QPen(mixColor(s.outline, s.primary, t), 1.5));
  painter.setBrush(AppColorScheme::withOpacity(s.primary, t));
  painter.drawEllipse(ring);
  // The check is skipped while it would be practically invisible, and fades in with the ring's
  // fill.
  if (t > 0.01) {
    painter.setOpacity(t);
    KitIcon(KitLine::check).paint(painter, markBox, kStageTileMark - 4, s.onPrimary, layoutDirection());
    painter.setOpacity(1);
  }
}

void StageTile::changeEvent(QEvent* event) {
  // Icon and mark take the direction at each paint, but the label keeps its geometry until it is
  // placed again.
  if (event->type() == QEvent::LayoutDirectionChange) placeLabel();
  if (event->type() == QEvent::PaletteChange) update();
  SelectableBlockButton::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
