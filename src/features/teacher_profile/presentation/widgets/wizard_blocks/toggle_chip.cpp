/*
 * Sizes and paints a pill-shaped chip from one number, the selection progress kept by the base
 * class, which runs from the plain look to the selected one. The size hint and the painter use the
 * same insets, check width and label font, so a change to one has to be made in the other or
 * labels get clipped. Colours, check opacity and label offset follow the progress, while the font
 * weight switches at once with the selected state.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/toggle_chip.h"

#include "core/theme/app_theme.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_block_colors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvi::wizard_blocks {

namespace {
constexpr double kToggleChipHInset = 14;
constexpr double kToggleChipVInset = 8;
constexpr double kToggleChipCheck = 16;
constexpr double kToggleChipCheckGap = 6;

}  // namespace

ToggleChip::ToggleChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
    : SelectableBlockButton(label, selected, std::move(onTap), parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont ToggleChip::labelFont() const {
  return AppTheme::current().textTheme.labelLarge.withSize(13).withWeight(isSelected() ? 700 : 500).font();
}

// The check's room grows with the selection progress. A label 40 wide needs 28 + 40 = 68
// unselected, 79 at half progress and 90 selected; the height is at least 2 * 8 + 16 = 32.
QSize ToggleChip::sizeHint() const {
  const QFontMetricsF fm(labelFont());
  const double w = 2 * kToggleChipHInset + fm.horizontalAdvance(text()) +
                   selectionProgress() * (kToggleChipCheck + kToggleChipCheckGap);
  const double h = 2 * kToggleChipVInset + qMax(fm.height(), kToggleChipCheck);
  return {int(std::ceil(w)), int(std::ceil(h))};
}

QSize ToggleChip::minimumSizeHint() const { return sizeHint(); }

void ToggleChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;

  // The half-pixel inset centres the one-pixel border on pixels and keeps its outer edge inside
  // the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = box.height() / 2;
  const double t = selectionProgress();
  const QColor fill = mixColor(AppColorScheme::withOpacity(s.primary, 0.05), s.primary, t);
  const QColor border = mixColor(AppColorScheme::withOpacity(s.outlineVariant, 0.9), s.primary, t);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
  const QColor content = mixColor(s.onSurface, s.onPrimary, t);
  if (isDown() || underMouse() || hasFocus()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(content, isDown() ? 0.12 : 0.08));
    painter.drawRoundedRect(box, radius, radius);
  }

  double x = kToggleChipHInset;
  const double cy = height() / 2.0;
  if (t > 0.01) {
    const QRectF mark = kitVisualRect(*this, QRectF(x, cy - kToggleChipCheck / 2, kToggleChipCheck, kToggleChipCheck));
    painter.setOpacity(t);
    KitIcon(KitLine::check).paint(painter, mark, kToggleChipCheck, s.onPrimary, layoutDirection());
    painter.setOpacity(1);
    // The label slides along with the fading check, by up to 22 pixels at full progress.
    x += t * (kToggleChipCheck + kToggleChipCheckGap);
  }
  painter.setFont(labelFont());
  painter.setPen(content);
  const double room = qMax(0.0, width() - x - kToggleChipHInset);
  // The spare pixel absorbs rounding between the fractional width measured in sizeHint and the
  // integer metrics used here, which could otherwise elide a label that fits.
  const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(std::ceil(room)) + 1);
  painter.drawText(kitVisualRect(*this, QRectF(x, 0, room + 1, height())), Qt::AlignCenter | Qt::TextSingleLine,
                   shown);
}

void ToggleChip::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange ||
      event->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
  SelectableBlockButton::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
