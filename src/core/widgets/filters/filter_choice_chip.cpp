/*
 * Draws two selectable buttons, a compact chip and a full-width row, whose selection belongs to
 * the caller. A click only runs onTap: nextCheckState() is empty, so the checked state moves when
 * the caller answers with setSelected(). That call updates the config and starts an animation,
 * whose steps change one number that painting reads: the chip's start inset or the row's selection
 * progress. Sizes and colours are worked out from the current theme on each call, so sizeHint()
 * and paintEvent() must add up the same insets and gaps.
 */
#include "core/widgets/filters/filter_choice_chip.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_motion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace quorvi {

// ---------------------------------------------------------------------------
// FilterChoiceChip

FilterChoiceChip::FilterChoiceChip(Config config, QWidget* parent)
    : QAbstractButton(parent), config_(std::move(config)) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // setChecked() does not emit clicked, so a setSelected() made from inside onTap does not run
  // onTap again.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (config_.onTap) config_.onTap();
  });
  startInset_ = mark() == Mark::none ? kPlainStartInset : kMarkedStartInset;
  refresh(false);
}

FilterChoiceChip::~FilterChoiceChip() = default;

FilterChoiceChip::Mark FilterChoiceChip::mark() const {
  // Selection wins over the icon. A chip with an icon therefore has a mark in both states and its
  // inset stays at 10; only a chip without one moves between 14 and 10.
  if (config_.selected) return Mark::check;
  return config_.icon.isNull() ? Mark::none : Mark::icon;
}

void FilterChoiceChip::setSelected(bool selected) {
  // Callers may set the same state again freely: nothing is repainted and no animation is
  // restarted.
  if (config_.selected == selected) return;
  config_.selected = selected;
  refresh(true);
}

void FilterChoiceChip::setLabel(const QString& label) {
  config_.label = label;
  refresh(false);
}

void FilterChoiceChip::setCount(std::optional<int> count) {
  config_.count = count;
  refresh(false);
}

void FilterChoiceChip::setOnTap(std::function<void()> onTap) {
  config_.onTap = std::move(onTap);
  refresh(false);
}

void FilterChoiceChip::refresh(bool animate) {
  setChecked(config_.selected);
  setEnabled(static_cast<bool>(config_.onTap));
  setText(config_.label);
  // The count is painted apart from the button text, so it is added here for assistive tools:
  // label "Cash" with count 3 is announced as "Cash 3".
  setAccessibleName(config_.count ? QStringLiteral("%1 %2").arg(config_.label).arg(*config_.count)
                                  : config_.label);
  const double target = mark() == Mark::none ? kPlainStartInset : kMarkedStartInset;
  if (animate) {
    // The animation starts from the current inset, so a change of mind halfway does not jump.
    // sizeHint() includes the inset, which is why each step also calls updateGeometry().
    kitAnimate(insetAnimation_, this, startInset_, target, kInsetAnimationMs, [this](double v) {
      startInset_ = v;
      updateGeometry();
      update();
    });
  } else {
    startInset_ = target;
  }
  updateGeometry();
  update();
}

QFont FilterChoiceChip::labelFont() const {
  return AppTheme::current().textTheme.labelLarge.withSize(13).withWeight(config_.selected ? 700 : 500).font();
}

QFont FilterChoiceChip::countFont() const {
  return AppTheme::current().textTheme.labelSmall.withSize(11.5).withWeight(700).font();
}

QSize FilterChoiceChip::sizeHint() const {
  const AppTextStyle style = AppTheme::current().textTheme.labelLarge.withSize(13);
  const QFontMetricsF fm(labelFont());
  // A label 40 wide without mark or count needs 14 + 40 + 14 = 68. With a mark and the inset
  // settled at 10 it needs 10 + 40 + 14 + 15 + 5 = 84, and a count 12 wide adds 6 + 12.
  double w = startInset_ + fm.horizontalAdvance(config_.label) + kEndInset;
  if (mark() != Mark::none) w += kMarkSize + kMarkGap;
  if (config_.count) w += kCountGap + QFontMetricsF(countFont()).horizontalAdvance(QString::number(*config_.count));
  const double line = qMax(style.lineHeight(), fm.height());
  // The mark's size is the lower limit of the line, so a small font cannot cut it off. A line of
  // 20 gives 2 * 6 + 20 = 32.
  const double h = 2 * kVerticalInset + qMax(line, kMarkSize);
  return {int(std::ceil(w)), int(std::ceil(h))};
}

// Chips sit in rows that scroll sideways: they keep their full width.
QSize FilterChoiceChip::minimumSizeHint() const { return sizeHint(); }

void FilterChoiceChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const bool selected = config_.selected;

  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Half the height makes the ends full half circles at whatever height the font leads to.
  const double radius = box.height() / 2;
  const QColor fill = selected ? (s.primaryContainer.isValid() ? s.primaryContainer : s.primary)
                               : QuorviSurfaces::card(s);
  const QColor border = selected ? AppColorScheme::withOpacity(s.primary, 0.55) : s.outlineVariant;
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
  const QColor content = selected ? s.onPrimaryContainer : s.onSurface;
  // The hover, focus and press tint lies over the fill and under the content. A press takes
  // precedence with 0.12 over 0.08, and a chip without onTap gets no tint.
  if (isEnabled() && (isDown() || hovered_ || hasFocus())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(content, isDown() ? 0.12 : 0.08));
    painter.drawRoundedRect(box, radius, radius);
  }

  // x counts from the start side and moves past each part as it is drawn; kitVisualRect() turns
  // each rect into the one to paint.
  double x = startInset_;
  const double cy = height() / 2.0;
  if (mark() != Mark::none) {
    const QRectF markBox = kitVisualRect(*this, QRectF(x, cy - kMarkSize / 2, kMarkSize, kMarkSize));
    if (mark() == Mark::check) {
      KitIcon(KitLine::check).paint(painter, markBox, kMarkSize, s.primary, layoutDirection());
    } else {
      config_.icon.paint(painter, markBox, kMarkSize, s.onSurfaceVariant, layoutDirection());
    }
    x += kMarkSize + kMarkGap;
  }
  double countWidth = 0;
  QString countText;
  if (config_.count) {
    countText = QString::number(*config_.count);
    countWidth = QFontMetricsF(countFont()).horizontalAdvance(countText);
  }
  // The inverse of sizeHint(): at width 84 with a mark, x is 10 + 15 + 5 = 30, which leaves 84 -
  // 30 - 14 = 40 for the label. The count's room is taken off first, so a tight chip shortens the
  // label and not the number.
  const double labelRoom = qMax(0.0, width() - x - kEndInset - (config_.count ? kCountGap + countWidth : 0));
  painter.setFont(labelFont());
  // The extra pixel absorbs rounding between these whole-number metrics and the fractional ones in
  // sizeHint(); without it a label that fits could be elided.
  const QString shown = painter.fontMetrics().elidedText(config_.label, Qt::ElideRight, int(std::ceil(labelRoom)) + 1);
  const double labelWidth = qMin(labelRoom, double(painter.fontMetrics().horizontalAdvance(shown)));
  painter.setPen(content);
  painter.drawText(kitVisualRect(*this, QRectF(x, 0, labelWidth + 1, height())),
                   Qt::AlignCenter | Qt::TextSingleLine, shown);
  x += labelWidth;
  if (config_.count) {
    x += kCountGap;
    painter.setFont(countFont());
    painter.setPen(selected ? s.primary : s.onSurfaceVariant);
    painter.drawText(kitVisualRect(*this, QRectF(x, 0, countWidth + 1, height())), Qt::AlignCenter, countText);
  }
}

void FilterChoiceChip::changeEvent(QEvent* event) {
  // The label and count fonts come from the current theme, so a theme change can alter the size as
  // well as the colours.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) {
    updateGeometry();
    update();
  }
  QAbstractButton::changeEvent(event);
}

void FilterChoiceChip::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FilterChoiceChip::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// ---------------------------------------------------------------------------
// FilterOptionTile

namespace {
constexpr double kTileRadius = 12;
constexpr double kTileHInset = 12;
constexpr double kTileVInset = 11;
constexpr double kTileIcon = 18;
constexpr double kTileIconGap = 10;
}  // namespace

FilterOptionTile::FilterOptionTile(Config config, QWidget* parent)
    : QAbstractButton(parent), config_(std::move(config)) {
  setCheckable(true);
  setChecked(config_.selected);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setText(config_.label);
  setAccessibleName(config_.label);
  setEnabled(static_cast<bool>(config_.onTap));
  // Set directly, so a row created as selected appears complete instead of fading in.
  progress_ = config_.selected ? 1.0 : 0.0;
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (config_.onTap) config_.onTap();
  });
}

FilterOptionTile::~FilterOptionTile() = default;

void FilterOptionTile::setSelected(bool selected) {
  if (config_.selected == selected) return;
  config_.selected = selected;
  setChecked(selected);
  updateGeometry();
  // Starting from progress_ lets a reversal continue from where the fade stands, for example from
  // 0.4 back to 0.
  kitAnimate(animation_, this, progress_, selected ? 1.0 : 0.0, kAnimationMs, [this](double v) {
    progress_ = v;
    update();
  });
  update();
}

void FilterOptionTile::setOnTap(std::function<void()> onTap) {
  config_.onTap = std::move(onTap);
  setEnabled(static_cast<bool>(config_.onTap));
}

QFont FilterOptionTile::labelFont(bool selected) const {
  return AppTheme::current().textTheme.bodyMedium.withSize(14).withWeight(selected ? 700 : 500).font();
}

QSize FilterOptionTile::sizeHint() const {
  const AppTextStyle style = AppTheme::current().textTheme.bodyMedium.withSize(14);
  // Measured in the bold selected font even when unselected, so selecting a row does not change
  // its preferred width.
  const QFontMetricsF fm(labelFont(true));
  const double line = std::max({style.lineHeight(), fm.height(), kTileIcon});
  // The check mark's room is counted in both states. A label 100 wide needs 24 + 100 + 10 + 18 =
  // 152, or 180 with an icon.
  double w = 2 * kTileHInset + fm.horizontalAdvance(config_.label) + kTileIconGap + kTileIcon;
  if (!config_.icon.isNull()) w += kTileIcon + kTileIconGap;
  return {int(std::ceil(w)), int(std::ceil(2 * kTileVInset + line))};
}

// Unlike a chip, a row may shrink to 48 px wide; paintEvent() then elides the label.
QSize FilterOptionTile::minimumSizeHint() const { return {int(4 * kTileHInset), sizeHint().height()}; }

void FilterOptionTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const QColor container = s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
  const QRectF box(rect());
  painter.setPen(Qt::NoPen);
  if (progress_ > 0) {
    // The fill fades together with the check mark: at progress 0.5 its opacity is 0.35. The
    // label's weight and colour follow config_.selected and switch at once.
    painter.setBrush(AppColorScheme::withOpacity(container, 0.70 * progress_));
    painter.drawRoundedRect(box, kTileRadius, kTileRadius);
  }
  if (isEnabled() && (isDown() || hovered_ || hasFocus())) {
    painter.setBrush(AppColorScheme::withOpacity(s.onSurface, isDown() ? 0.12 : 0.06));
    painter.drawRoundedRect(box, kTileRadius, kTileRadius);
  }
  const bool selected = config_.selected;
  const double cy = height() / 2.0;
  double x = kTileHInset;
  if (!config_.icon.isNull()) {
    config_.icon.paint(painter, kitVisualRect(*this, QRectF(x, cy - kTileIcon / 2, kTileIcon, kTileIcon)), kTileIcon,
                       selected ? s.primary : s.onSurfaceVariant, layoutDirection());
    x += kTileIcon + kTileIconGap;
  }
  const double checkX = width() - kTileHInset - kTileIcon;
  // The label stops before the check mark's place even when none is drawn, so its room is the same
  // in both states. At width 200 with an icon, checkX is 170 and x is 40, which leaves 170 - 10 -
  // 40 = 120.
  const double room = qMax(0.0, checkX - kTileIconGap - x);
  painter.setFont(labelFont(selected));
  painter.setPen(selected ? s.onPrimaryContainer : s.onSurface);
  const QString shown = painter.fontMetrics().elidedText(config_.label, Qt::ElideRight, int(std::ceil(room)) + 1);
  painter.drawText(kitVisualRect(*this, QRectF(x, 0, room, height())),
                   int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading) | Qt::AlignVCenter |
                       Qt::TextSingleLine),
                   shown);
  // Tests the progress and not the selection, so the check mark is still drawn while it fades out
  // after a deselect.
  if (progress_ > 0) {
    painter.setOpacity(progress_);
    KitIcon(KitLine::check).paint(painter, kitVisualRect(*this, QRectF(checkX, cy - kTileIcon / 2, kTileIcon, kTileIcon)),
                                  kTileIcon, s.primary, layoutDirection());
    painter.setOpacity(1);
  }
}

void FilterOptionTile::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
  QAbstractButton::changeEvent(event);
}

void FilterOptionTile::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FilterOptionTile::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace quorvi
