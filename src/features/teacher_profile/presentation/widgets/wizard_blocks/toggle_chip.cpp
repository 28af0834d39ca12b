#include "features/teacher_profile/presentation/widgets/wizard_blocks/toggle_chip.h"

#include "core/theme/app_theme.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/filters/kit_motion.h"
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
    : QAbstractButton(parent), onTap_(std::move(onTap)), selected_(selected), progress_(selected ? 1 : 0) {
  setText(label);
  setAccessibleName(label);
  setCheckable(true);
  setChecked(selected);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

ToggleChip::~ToggleChip() = default;

void ToggleChip::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  setChecked(selected);
  kitAnimate(animation_, this, progress_, selected ? 1.0 : 0.0, kAnimationMs, [this](double v) {
    progress_ = v;
    updateGeometry();
    update();
  });
  updateGeometry();
}

QFont ToggleChip::labelFont() const {
  return AppTheme::current().textTheme.labelLarge.withSize(13).withWeight(selected_ ? 700 : 500).font();
}

QSize ToggleChip::sizeHint() const {
  const QFontMetricsF fm(labelFont());
  const double w = 2 * kToggleChipHInset + fm.horizontalAdvance(text()) +
                   progress_ * (kToggleChipCheck + kToggleChipCheckGap);
  const double h = 2 * kToggleChipVInset + qMax(fm.height(), kToggleChipCheck);
  return {int(std::ceil(w)), int(std::ceil(h))};
}

QSize ToggleChip::minimumSizeHint() const { return sizeHint(); }

void ToggleChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;

  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = box.height() / 2;
  const QColor fill = mixColor(AppColorScheme::withOpacity(s.primary, 0.05), s.primary, progress_);
  const QColor border = mixColor(AppColorScheme::withOpacity(s.outlineVariant, 0.9), s.primary, progress_);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
  const QColor content = mixColor(s.onSurface, s.onPrimary, progress_);
  if (isDown() || underMouse() || hasFocus()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(content, isDown() ? 0.12 : 0.08));
    painter.drawRoundedRect(box, radius, radius);
  }

  double x = kToggleChipHInset;
  const double cy = height() / 2.0;
  if (progress_ > 0.01) {
    const QRectF mark = kitVisualRect(*this, QRectF(x, cy - kToggleChipCheck / 2, kToggleChipCheck, kToggleChipCheck));
    painter.setOpacity(progress_);
    KitIcon(KitLine::check).paint(painter, mark, kToggleChipCheck, s.onPrimary, layoutDirection());
    painter.setOpacity(1);
    x += progress_ * (kToggleChipCheck + kToggleChipCheckGap);
  }
  painter.setFont(labelFont());
  painter.setPen(content);
  const double room = qMax(0.0, width() - x - kToggleChipHInset);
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
  QAbstractButton::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
