/*
 * Draws the button that opens the filters, the pills for active filters and the bar that holds
 * those pills. Button and pill paint themselves from the current theme, and each measures with the
 * same fonts and constants in sizeHint as in paintEvent. The bar keeps its filters in config_ and
 * makes new pills from that list on each change, then animates its height between nothing and one
 * row. A pill's tap may lead back into setFilters while its click is still being handled, which is
 * why rebuild deletes old pills later.
 */
#include "core/widgets/filters/filter_trigger_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_motion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

namespace quorvi {

namespace {
// These widths are added up in sizeHint and again in paintEvent; a part added to one must be added
// to the other, or the label is cut or sits off centre.
constexpr double kSidePadding = 14;
constexpr double kTriggerIconSize = 20;
constexpr double kTriggerIconGap = 8;
constexpr double kBadgeGap = 8;
constexpr double kBadgeMin = 20;
constexpr double kTriggerBadgePadding = 6;

// A scheme may leave primaryContainer unset, which shows as an invalid colour; primary then takes
// its place.
QColor containerOf(const AppColorScheme& s) { return s.primaryContainer.isValid() ? s.primaryContainer : s.primary; }
}  // namespace

// ---------------------------------------------------------------------------
// FilterTriggerButton

FilterTriggerButton::FilterTriggerButton(Config config, QWidget* parent)
    : QAbstractButton(parent), config_(std::move(config)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Looked up at the time of the click, and checked because an empty function would throw.
    if (config_.onTap) config_.onTap();
  });
  refresh();
}

void FilterTriggerButton::setActiveCount(int count) {
  config_.activeCount = count;
  refresh();
}

void FilterTriggerButton::setLabel(const QString& label) {
  config_.label = label;
  refresh();
}

// Brings everything derived from config_ up to date, so each setter ends here. When active, the
// label Filters with a count of 3 is read out as "Filters (3)". Without onTap the button is
// disabled. The size hint depends on label and count, hence updateGeometry before the repaint.
void FilterTriggerButton::refresh() {
  setText(config_.label);
  setAccessibleName(isActive() ? QStringLiteral("%1 (%2)").arg(config_.label).arg(config_.activeCount)
                               : config_.label);
  setEnabled(static_cast<bool>(config_.onTap));
  updateGeometry();
  update();
}

QFont FilterTriggerButton::labelFont() const {
  return AppTheme::current().textTheme.labelLarge.withSize(13.5).font();
}

QFont FilterTriggerButton::badgeFont() const {
  return AppTheme::current().textTheme.labelSmall.withSize(11).withWeight(700).withHeight(1.0).font();
}

// The badge is a circle until its number needs more room. A number 6 wide would need 18 and gets
// the minimum of 20; one 13 wide gets 25.
double FilterTriggerButton::badgeWidth() const {
  const double text = QFontMetricsF(badgeFont()).horizontalAdvance(QString::number(config_.activeCount));
  return qMax(kBadgeMin, text + 2 * kTriggerBadgePadding);
}

// A label 50 wide gives 14 + 20 + 8 + 50 + 14 = 106, and a badge of 20 with its gap makes that
// 134. Rounding up keeps a fraction of a pixel from cutting the label.
QSize FilterTriggerButton::sizeHint() const {
  double w = kSidePadding + kTriggerIconSize + kTriggerIconGap + QFontMetricsF(labelFont()).horizontalAdvance(config_.label) +
             kSidePadding;
  if (isActive()) w += kBadgeGap + badgeWidth();
  return {qMax(48, int(std::ceil(w))), kHeight};
}

QSize FilterTriggerButton::minimumSizeHint() const { return {48, kHeight}; }

void FilterTriggerButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const bool active = isActive();
  // Moved in by half a pixel so that the border, 1 wide, falls inside the widget and on whole
  // pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(active ? AppColorScheme::withOpacity(s.primary, 0.5) : s.outlineVariant, 1));
  painter.setBrush(active ? containerOf(s) : QuorviSurfaces::card(s));
  painter.drawRoundedRect(box, kRadius, kRadius);
  const QColor content = active ? s.primary : s.onSurface;
  // A see-through layer of the content colour marks the state: stronger while pressed, fainter for
  // hover or keyboard focus.
  if (isEnabled() && (isDown() || hovered_ || hasFocus())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(content, isDown() ? 0.12 : 0.08));
    painter.drawRoundedRect(box, kRadius, kRadius);
  }

  // Content centred as one run: icon, label, badge.
  const QFontMetricsF fm(labelFont());
  const double labelWidth = fm.horizontalAdvance(config_.label);
  double run = kTriggerIconSize + kTriggerIconGap + labelWidth + (active ? kBadgeGap + badgeWidth() : 0);
  const double room = width() - 2 * kSidePadding;
  // Only the label gives way when room is short. At a width of 100 the room is 72; icon, gaps, a
  // label of 60 and a badge of 20 need 116, so the label loses 44 and keeps 16. The run then fills
  // the room and starts at 14.
  const double shownLabel = run > room ? qMax(0.0, labelWidth - (run - room)) : labelWidth;
  run = qMin(run, room);
  double x = (width() - run) / 2;
  const double cy = height() / 2.0;
  // x counts from the leading edge throughout, and kitVisualRect turns each rectangle into its
  // place for the widget's layout direction.
  config_.icon.paint(painter, kitVisualRect(*this, QRectF(x, cy - kTriggerIconSize / 2, kTriggerIconSize, kTriggerIconSize)), kTriggerIconSize,
                     content, layoutDirection());
  x += kTriggerIconSize + kTriggerIconGap;
  painter.setFont(labelFont());
  painter.setPen(content);
  // The extra pixel keeps a label that just fits from getting an ellipsis through rounding.
  const QString label = painter.fontMetrics().elidedText(config_.label, Qt::ElideRight, int(std::ceil(shownLabel)) + 1);
  painter.drawText(kitVisualRect(*this, QRectF(x, 0, shownLabel + 1, height())), Qt::AlignCenter | Qt::TextSingleLine,
                   label);
  x += shownLabel;
  if (active) {
    x += kBadgeGap;
    const double bw = badgeWidth();
    const QRectF badge = kitVisualRect(*this, QRectF(x, cy - kBadgeMin / 2, bw, kBadgeMin));
    painter.setPen(Qt::NoPen);
    painter.setBrush(s.primary);
    painter.drawRoundedRect(badge, kBadgeMin / 2, kBadgeMin / 2);
    painter.setFont(badgeFont());
    painter.setPen(s.onPrimary);
    painter.drawText(badge, Qt::AlignCenter, QString::number(config_.activeCount));
  }
}

void FilterTriggerButton::changeEvent(QEvent* event) {
  // Fonts and colours both come from the theme, so its change can alter the size as well as the
  // look.
  if (event->type() == QEvent::PaletteChange) {
    updateGeometry();
    update();
  }
  QAbstractButton::changeEvent(event);
}

void FilterTriggerButton::enterEvent(QEnterEvent* event) {
  // paintEvent reads this flag for the hover layer, so it is set before the repaint is asked for.
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FilterTriggerButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// ---------------------------------------------------------------------------
// ActiveFilterPill

namespace {
// sizeHint, removeMarkRect and the label room in paintEvent all build on these numbers and must
// agree.
constexpr double kPillStart = 12;
constexpr double kPillEnd = 6;
constexpr double kTriggerPillGap = 4;
constexpr double kMarkSize = 20;
constexpr double kCrossSize = 12;
}  // namespace

ActiveFilterPill::ActiveFilterPill(ActiveFilter filter, QString removeTooltip, QWidget* parent)
    : QAbstractButton(parent), filter_(std::move(filter)), removeTooltip_(std::move(removeTooltip)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setText(filter_.label);
  setAccessibleName(filter_.label);
  setAccessibleDescription(removeTooltip_);
  // A filter that has no onRemove gives a disabled pill.
  setEnabled(static_cast<bool>(filter_.onRemove));
  // The click counts on the whole pill, not just on the cross. onRemove may cause the bar to drop
  // this pill, so nothing here touches the pill after the call.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (filter_.onRemove) filter_.onRemove();
  });
}

QFont ActiveFilterPill::labelFont() const {
  return AppTheme::current().textTheme.labelMedium.withWeight(700).font();
}

// A label 60 wide gives 12 + 60 + 4 + 20 + 6 = 102.
QSize ActiveFilterPill::sizeHint() const {
  const double w = kPillStart + QFontMetricsF(labelFont()).horizontalAdvance(filter_.label) + kTriggerPillGap + kMarkSize +
                   kPillEnd;
  return {int(std::ceil(w)), ActiveFiltersBar::kRowHeight};
}

// Shared by painting and by the tooltip test, so the tooltip answers exactly where the mark is
// drawn. In a pill 102 wide the mark starts at 76 before kitVisualRect is applied.
QRectF ActiveFilterPill::removeMarkRect() const {
  return kitVisualRect(*this, QRectF(width() - kPillEnd - kMarkSize, (height() - kMarkSize) / 2, kMarkSize, kMarkSize));
}

void ActiveFilterPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const QRectF box(rect());
  const double r = box.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(AppColorScheme::withOpacity(containerOf(s), 0.80));
  painter.drawRoundedRect(box, r, r);
  if (isDown() || underMouse() || hasFocus()) {
    painter.setBrush(AppColorScheme::withOpacity(s.onPrimaryContainer, isDown() ? 0.12 : 0.06));
    painter.drawRoundedRect(box, r, r);
  }
  // What sizeHint adds around the label is taken off again here: 102 leaves 60. A narrower pill
  // cuts its label and keeps the mark whole.
  const double labelRoom = width() - kPillStart - kTriggerPillGap - kMarkSize - kPillEnd;
  painter.setFont(labelFont());
  painter.setPen(s.onPrimaryContainer);
  const QString shown = painter.fontMetrics().elidedText(filter_.label, Qt::ElideRight, int(std::ceil(labelRoom)) + 1);
  painter.drawText(kitVisualRect(*this, QRectF(kPillStart, 0, labelRoom, height())),
                   Qt::AlignCenter | Qt::TextSingleLine, shown);
  const QRectF mark = removeMarkRect();
  painter.setBrush(AppColorScheme::withOpacity(s.primary, 0.14));
  painter.drawEllipse(mark);
  KitIcon(KitLine::cross).paint(painter, mark, kCrossSize, s.onPrimaryContainer);
}

// The tooltip belongs to the remove mark alone, so elsewhere on the pill any open tooltip is
// hidden. Returning true ends the handling of the event here. The rectangle passed to showText
// makes the tooltip go away once the pointer leaves the mark.
bool ActiveFilterPill::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (removeMarkRect().contains(help->pos())) {
      QToolTip::showText(help->globalPos(), removeTooltip_, this, removeMarkRect().toAlignedRect());
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  // paintEvent asks underMouse, so entering and leaving must each cause a repaint. The event still
  // goes on to the base class.
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) update();
  return QAbstractButton::event(event);
}

// ---------------------------------------------------------------------------
// ActiveFiltersBar

ActiveFiltersBar::ActiveFiltersBar(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("active-filters-bar"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The row is placed by hand in resizeEvent and not by a layout, so its height does not follow
  // the animated height of the bar.
  row_ = new QWidget(this);
  auto* line = new QHBoxLayout(row_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  scroll_ = new QScrollArea(row_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll_->viewport()->setAutoFillBackground(false);
  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  pillsLayout_ = new QHBoxLayout(strip);
  pillsLayout_->setContentsMargins(0, 0, 0, 0);
  pillsLayout_->setSpacing(6);
  scroll_->setWidget(strip);
  // setWidget turns the background on; the scroll area stays see-through.
  strip->setAutoFillBackground(false);
  line->addWidget(scroll_, 1);
  clearAll_ = new KitTextButton(
      config_.clearAllLabel, [](const AppTheme& t) { return t.scheme.error; },
      [](const AppTheme& t) { return t.textTheme.labelMedium.withWeight(700); }, QSize(44, 32), 8, row_);
  clearAll_->setObjectName(QStringLiteral("active-filters-clear-all"));
  clearAll_->setOnTap(config_.onClearAll);
  line->addWidget(clearAll_, 0, Qt::AlignVCenter);
  rebuild();
  // The first build takes its height at once; changes animate.
  height_ = targetHeight();
  setFixedHeight(int(height_));
}

ActiveFiltersBar::~ActiveFiltersBar() = default;

// The new list must be stored first, since rebuild makes the pills from it and animateHeight takes
// the target from it.
void ActiveFiltersBar::setFilters(QList<ActiveFilter> filters) {
  config_.filters = std::move(filters);
  rebuild();
  animateHeight();
}

void ActiveFiltersBar::setOnClearAll(std::function<void()> onClearAll) {
  config_.onClearAll = std::move(onClearAll);
  // The button holds its own copy of the action, so storing the new one in config_ is not enough.
  clearAll_->setOnTap(config_.onClearAll);
}

// Read from the layout, so pills that rebuild has taken out but that still await deletion are not
// returned. The stretch at the end has no widget and is skipped.
QList<ActiveFilterPill*> ActiveFiltersBar::pills() const {
  QList<ActiveFilterPill*> out;
  for (int i = 0; i < pillsLayout_->count(); ++i) {
    if (auto* pill = qobject_cast<ActiveFilterPill*>(pillsLayout_->itemAt(i)->widget())) out.append(pill);
  }
  return out;
}

int ActiveFiltersBar::targetHeight() const { return config_.filters.isEmpty() ? 0 : kTopGap + kRowHeight; }

void ActiveFiltersBar::rebuild() {
  // takeAt hands over the item, so it is deleted here, apart from its widget. The loop also
  // removes the old stretch, which is why a new one is added after the pills.
  while (QLayoutItem* item = pillsLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // A pill may be the one whose tap led here, so it is deleted later;
      // hidden now, it is gone from the row at once.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  for (const ActiveFilter& filter : config_.filters) {
    // Made without a parent; addWidget puts the pill under the strip, which then owns it.
    auto* pill = new ActiveFilterPill(filter, config_.removeTooltip);
    pillsLayout_->addWidget(pill);
    // Shown now, in the same pass that hid the old ones.
    pill->show();
  }
  pillsLayout_->addStretch(1);
  // With an empty list the row stays visible while the bar still has height, so it can be seen
  // closing; animateHeight hides it at the end.
  row_->setVisible(!config_.filters.isEmpty() || height_ > 0);
}

void ActiveFiltersBar::animateHeight() {
  const double target = targetHeight();
  // Before growing from nothing the row must be visible, or the bar would open empty.
  if (target > 0) row_->setVisible(true);
  // Starts from the current height_, so a change made halfway through an animation goes on from
  // there without a jump.
  kitAnimate(
      animation_, this, height_, target, kAnimationMs,
      [this, target](double v) {
        height_ = v;
        setFixedHeight(int(std::round(v)));
        // qFuzzyCompare does not work against 0, so both sides are raised by 1. The row is hidden
        // only when a closing run, with a target of 0, has arrived.
        if (qFuzzyCompare(v + 1, target + 1) && target == 0) row_->setVisible(false);
      },
      QEasingCurve::OutCubic);
}

// Reports the height of the moment and not the target, so a surrounding layout moves along with
// the animation.
QSize ActiveFiltersBar::sizeHint() const { return {row_->sizeHint().width(), int(std::round(height_))}; }

QSize ActiveFiltersBar::minimumSizeHint() const { return {0, int(std::round(height_))}; }

// The row has its full height at all times, and the bar, as its parent, cuts off what does not
// fit, so closing covers the pills from below instead of squeezing them.
void ActiveFiltersBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Anchored at the top: the row keeps its place while the height moves.
  row_->setGeometry(0, kTopGap, width(), kRowHeight);
}

}  // namespace quorvi
