/*
 * Draws a row of tabs in a rounded track and keeps one of them selected, optionally in step with a
 * stacked widget. `logicalTabRects` lays the tabs out from left to right without scrolling;
 * `tabRects` then applies the scroll offset and the text direction, and painting, hit testing and
 * accessibility work from that result. Clicks, keys and the stack's page changes meet in
 * `setCurrentIndex`, which updates the selection, starts the slide, scrolls the tab into view and
 * tells the stack, screen readers and listeners in that order.
 */
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace quorvi {

namespace {
constexpr int kIndicatorRadius = 10;
constexpr int kTrackRadius = 14;
constexpr qreal kGlyphSize = 18;
constexpr qreal kGlyphGap = 5;
constexpr int kSlideMs = 250;

// What a screen reader sees of the bar: a tab list named by its selected
// tab, with one page tab per label (the bar draws its tabs itself, so it
// has no child widgets for them).
class SegmentedTabAccessible final : public QAccessibleInterface {
public:
  SegmentedTabAccessible(QuorviSegmentedTabBar* bar, int index) : bar_(bar), index_(index) {}
  // The interface can outlive the bar, so the guarded pointer is tested before use.
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? bar_->labels().value(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    // These rectangles already include scrolling and mirroring, so mapping the corner to the
    // screen is all that remains; rounding outwards keeps the whole tab covered.
    const QRect r = bar_->tabRects().value(index_).toAlignedRect();
    return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.selectable = true;
    s.selected = isValid() && bar_->currentIndex() == index_;
    s.invisible = !bar_ || !bar_->isVisible();
    return s;
  }

private:
  QPointer<QuorviSegmentedTabBar> bar_;
  int index_;
};

class SegmentedTabBarAccessible final : public QAccessibleWidget {
public:
  explicit SegmentedTabBarAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::PageTabList) {}
  ~SegmentedTabBarAccessible() override {
    // The tab interfaces have no QObject whose destruction would release them, so the bar's
    // interface has to remove the ones it registered.
    for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }
  QuorviSegmentedTabBar* bar() const { return static_cast<QuorviSegmentedTabBar*>(widget()); }
  int childCount() const override { return bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= bar()->count()) return nullptr;
    // Each tab's interface is made on first request and kept by id, so repeated requests return
    // the same pointer, on which the comparison in `indexOfChild` relies.
    if (!tabs_.contains(index))
      tabs_.insert(index, QAccessible::registerAccessibleInterface(new SegmentedTabAccessible(bar(), index)));
    return QAccessible::accessibleInterface(tabs_.value(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = bar()->mapFromGlobal(QPoint(x, y));
    const QList<QRectF> rects = bar()->tabRects();
    for (int i = 0; i < rects.size(); ++i)
      if (rects[i].contains(at)) return child(i);
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    QString s = QAccessibleWidget::text(t);
    // Without an explicit name the bar is called by its selected tab. Its name therefore changes
    // with the selection, which is why `setCurrentIndex` sends a name event.
    if (t == QAccessible::Name && s.isEmpty()) s = bar()->labels().value(bar()->currentIndex());
    return s;
  }

private:
  mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* segmentedTabBarAccessibleFactory(const QString& key, QObject* object) {
  // Qt offers class names to each factory in turn; returning null lets it look elsewhere for other
  // widgets.
  if (key == QLatin1String("quorvi::QuorviSegmentedTabBar") && object && object->isWidgetType())
    return new SegmentedTabBarAccessible(static_cast<QWidget*>(object));
  return nullptr;
}
}  // namespace

QuorviSegmentedTabBar::QuorviSegmentedTabBar(const QStringList& labels, const Options& options, QWidget* parent)
    : QWidget(parent), labels_(labels), options_(options) {
  setObjectName(QStringLiteral("QuorviSegmentedTabBar"));
  // The static initialiser runs once per process, so further bars do not install the factory
  // again.
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(segmentedTabBarAccessibleFactory);
    return true;
  }();
  (void)accessibleInstalled;
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Icons are all or nothing. Dropping a list of the wrong length lets `paintEvent` index it by
  // tab number without a check.
  if (options_.icons.size() != labels_.size()) options_.icons.clear();
  slide_ = new QVariantAnimation(this);
  slide_->setStartValue(0.0);
  slide_->setEndValue(1.0);
  slide_->setDuration(kSlideMs);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    indicatorProgress_ = v.toReal();
    update();
  });
}

void QuorviSegmentedTabBar::setLabels(const QStringList& labels) {
  // Only the texts can change here; a list of another length is ignored, so the current index and
  // the icons keep matching the tabs.
  if (labels.size() != labels_.size() || labels == labels_) return;
  labels_ = labels;
  // Shorter labels can make the content narrower than the old scroll position allows.
  offset_ = qBound(0, offset_, maxOffset());
  updateGeometry();
  update();
}

QMargins QuorviSegmentedTabBar::outerPadding() const {
  if (options_.padding) return *options_.padding;
  const ScreenScaling& s = ScreenScaling::instance();
  const int side = int(std::lround(s.w(20)));
  // Start and end follow the text direction; both are 20 here.
  return {side, int(std::lround(s.h(4))), side, int(std::lround(s.h(8)))};
}

qreal QuorviSegmentedTabBar::labelPadding() const {
  return ScreenScaling::instance().w(options_.icons.isEmpty() ? 28 : 22);
}

QFont QuorviSegmentedTabBar::labelFont(bool selected) const {
  return themetext::roleFont(&AppTextTheme::labelLarge, ScreenScaling::instance().sp(13.5), selected ? 700 : 600);
}

bool QuorviSegmentedTabBar::shouldScroll(qreal width) const {
  if (options_.scrollable) return true;
  if (width < 0 || !std::isfinite(width) || labels_.isEmpty()) return false;
  const QMargins pad = outerPadding();
  // With 20 of padding per side, a width of 400 leaves 352. If the widest label takes 60 and its
  // padding 28 per side, a tab without an icon needs 60 + 56 + 2 = 118; two tabs fit, but three
  // need 354 and make the bar scroll.
  const qreal available = width - (pad.left() + pad.right()) - 8;
  // Measured in the heavier selected font, so the choice between fixed and scrolling does not
  // depend on which tab is selected.
  const QFontMetricsF fm(labelFont(true));
  qreal widest = 0;
  for (const QString& l : labels_) widest = qMax(widest, fm.horizontalAdvance(l));
  const qreal needed = (widest + 2 * labelPadding() + (options_.icons.isEmpty() ? 0 : 23) + 2) * labels_.size();
  return available < needed;
}

bool QuorviSegmentedTabBar::isScrolling() const { return shouldScroll(width()); }

QRectF QuorviSegmentedTabBar::trackRect() const {
  const QMargins pad = outerPadding();
  return {qreal(pad.left()), qreal(pad.top()), qreal(width() - pad.left() - pad.right()), qreal(kTrackHeight)};
}

QList<QRectF> QuorviSegmentedTabBar::logicalTabRects() const {
  const QRectF track = trackRect().adjusted(kTrackPadding, kTrackPadding, -kTrackPadding, -kTrackPadding);
  QList<QRectF> rects;
  if (labels_.isEmpty()) return rects;
  // Tabs that fit share the track equally; when scrolling, each takes the width of its own label
  // instead.
  if (!isScrolling()) {
    const qreal w = track.width() / labels_.size();
    for (int i = 0; i < labels_.size(); ++i) rects << QRectF(track.left() + i * w, track.top(), w, track.height());
    return rects;
  }
  const QFontMetricsF fm(labelFont(true));
  qreal x = track.left();
  for (int i = 0; i < labels_.size(); ++i) {
    const qreal w = fm.horizontalAdvance(labels_[i]) + 2 * labelPadding() +
                    (options_.icons.isEmpty() ? 0 : kGlyphSize + kGlyphGap) + 2;
    rects << QRectF(x, track.top(), w, track.height());
    x += w;
  }
  return rects;
}

qreal QuorviSegmentedTabBar::contentWidth() const {
  const QList<QRectF> r = logicalTabRects();
  return r.isEmpty() ? 0 : r.constLast().right() - r.constFirst().left();
}

int QuorviSegmentedTabBar::maxOffset() const {
  if (!isScrolling()) return 0;
  const qreal inner = trackRect().width() - 2 * kTrackPadding;
  // Rounded up so the last tab can be scrolled fully into view: content of 500 in an inner width
  // of 352.5 gives 148.
  return qMax(0, int(std::ceil(contentWidth() - inner)));
}

QList<QRectF> QuorviSegmentedTabBar::tabRects() const {
  QList<QRectF> rects = logicalTabRects();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (QRectF& r : rects) {
    // Scrolling comes before mirroring, so `offset_` counts from the first tab in both directions.
    // In a bar 300 wide, a tab from 20 to 100 with offset 10 moves to 10 to 90, and right to left
    // it lands at 210 to 290.
    r.translate(-offset_, 0);
    if (rtl) r.moveLeft(width() - r.right());
  }
  return rects;
}

int QuorviSegmentedTabBar::tabAt(QPointF pos) const {
  const QList<QRectF> rects = tabRects();
  const QRectF visible = trackRect();
  // Tabs scrolled out of the track still have rectangles, so the track is tested first to keep
  // them from taking clicks in the outer padding.
  if (!visible.contains(pos)) return -1;
  for (int i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(pos)) return i;
  }
  return -1;
}

void QuorviSegmentedTabBar::setCurrentIndex(int index) {
  // Out-of-range values are dropped, so the arrow keys can simply add or subtract one at either
  // end. Dropping the current index also ends the echo from the stack.
  if (index < 0 || index >= labels_.size() || index == current_) return;
  const int previous = current_;
  // Must be stored before the stack is told: the stack's signal calls this method again with the
  // same index, and that call returns at the check above.
  current_ = index;
  animateIndicator(previous, index);
  ensureVisible(index);
  update();
  if (controller_ && controller_->currentIndex() != index) controller_->setCurrentIndex(index);
  if (QAccessible::isActive()) {
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
  }
  Q_EMIT currentChanged(index);
}

void QuorviSegmentedTabBar::setController(QStackedWidget* stack) {
  // Without this, a stack that was replaced would go on changing the selection.
  if (controller_) disconnect(controller_, nullptr, this, nullptr);
  controller_ = stack;
  if (!stack) return;
  connect(stack, &QStackedWidget::currentChanged, this, [this](int i) { setCurrentIndex(i); });
  // A stack that already has a page decides the selection; the bar's index is passed on only when
  // the stack has no current page.
  if (stack->currentIndex() >= 0 && stack->currentIndex() != current_) setCurrentIndex(stack->currentIndex());
  else if (stack->currentIndex() != current_) stack->setCurrentIndex(current_);
}

void QuorviSegmentedTabBar::animateIndicator(int from, int) {
  indicatorFrom_ = from;
  // With no motion wanted or no one to see it, the indicator goes straight to its end position.
  if (ReduceMotion::enabled() || !isVisible()) {
    indicatorProgress_ = 1.0;
    return;
  }
  // Starting a running animation does nothing, so it is stopped first. Progress is reset by hand
  // so that a repaint before the first tick does not show the indicator at its target.
  slide_->stop();
  indicatorProgress_ = 0.0;
  slide_->start();
}

void QuorviSegmentedTabBar::ensureVisible(int index) {
  if (!isScrolling()) {
    offset_ = 0;
    return;
  }
  const QList<QRectF> rects = logicalTabRects();
  if (index < 0 || index >= rects.size()) return;
  const QRectF inner = trackRect().adjusted(kTrackPadding, 0, -kTrackPadding, 0);
  const QRectF r = rects[index].translated(-offset_, 0);
  // Scrolls by the least amount that shows the tab: one ending 70 beyond the inner edge adds 70 to
  // the offset. The logical rectangles are used here, so right-to-left needs no case of its own.
  if (r.left() < inner.left()) offset_ -= int(std::ceil(inner.left() - r.left()));
  else if (r.right() > inner.right()) offset_ += int(std::ceil(r.right() - inner.right()));
  offset_ = qBound(0, offset_, maxOffset());
}

QSize QuorviSegmentedTabBar::sizeHint() const {
  const QMargins pad = outerPadding();
  const QFontMetricsF fm(labelFont(true));
  qreal w = 0;
  for (const QString& l : labels_) w += fm.horizontalAdvance(l) + 2 * labelPadding();
  return {int(w) + pad.left() + pad.right() + 2 * kTrackPadding, pad.top() + kTrackHeight + pad.bottom()};
}

QSize QuorviSegmentedTabBar::minimumSizeHint() const {
  const QMargins pad = outerPadding();
  // Label widths are left out, so a layout may make the bar narrower than its tabs.
  return {pad.left() + pad.right() + 2 * kTrackPadding, pad.top() + kTrackHeight + pad.bottom()};
}

void QuorviSegmentedTabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  offset_ = qBound(0, offset_, maxOffset());
  // Also returns the offset to 0 once the tabs fit again.
  ensureVisible(current_);
}

void QuorviSegmentedTabBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

void QuorviSegmentedTabBar::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? tabAt(event->position()) : -1;
  event->accept();
}

void QuorviSegmentedTabBar::mouseReleaseEvent(QMouseEvent* event) {
  const int at = tabAt(event->position());
  // A click counts only when press and release hit the same tab, so dragging away cancels it.
  if (event->button() == Qt::LeftButton && at >= 0 && at == pressed_) setCurrentIndex(at);
  pressed_ = -1;
  event->accept();
}

void QuorviSegmentedTabBar::wheelEvent(QWheelEvent* event) {
  // With nothing to scroll, the base class leaves the event for a parent such as a scroll area.
  if (!isScrolling()) return QWidget::wheelEvent(event);
  const QPoint delta = event->angleDelta();
  const int step = delta.x() != 0 ? delta.x() : delta.y();
  // A usual wheel notch of 120 moves the tabs by 60; a positive step leads back towards the first
  // tab.
  offset_ = qBound(0, offset_ - step / 2, maxOffset());
  update();
  event->accept();
}

void QuorviSegmentedTabBar::keyPressEvent(QKeyEvent* event) {
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  switch (event->key()) {
    // The arrows follow what is seen: right to left, the next tab lies on the left.
    case Qt::Key_Left: setCurrentIndex(current_ + (rtl ? 1 : -1)); break;
    case Qt::Key_Right: setCurrentIndex(current_ + (rtl ? -1 : 1)); break;
    case Qt::Key_Home: setCurrentIndex(0); break;
    case Qt::Key_End: setCurrentIndex(labels_.size() - 1); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void QuorviSegmentedTabBar::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const bool dark = s.isDark();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const QRectF track = trackRect();
  QColor trackFill = s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface;
  if (!dark) trackFill = AppColorScheme::withOpacity(trackFill, 0.75);
  p.setPen(Qt::NoPen);
  p.setBrush(trackFill);
  p.drawRoundedRect(track, kTrackRadius, kTrackRadius);

  const QList<QRectF> rects = tabRects();
  // Leaving here, before the painter state is saved, also keeps `rects[current_]` from reading an
  // empty list.
  if (rects.isEmpty()) return;
  p.save();
  QPainterPath clip;
  // Keeps partly scrolled tabs and the indicator from being drawn over the ends of the track.
  clip.addRoundedRect(track.adjusted(kTrackPadding, 0, -kTrackPadding, 0), kTrackRadius, kTrackRadius);
  p.setClipPath(clip);

  // The indicator, sliding from the previous tab to the selected one.
  const QRectF to = rects[current_];
  const QRectF from = rects[qBound(0, int(indicatorFrom_), rects.size() - 1)];
  const qreal t = indicatorProgress_;
  // Position and width are blended together, so tabs of unequal width morph into each other: from
  // left 24, width 100 to left 124, width 140, halfway gives left 74 and width 120.
  const QRectF indicator(from.left() + (to.left() - from.left()) * t, to.top(),
                         from.width() + (to.width() - from.width()) * t, to.height());
  BoxShadowPainter::paint(p, indicator, kIndicatorRadius,
                          {BoxShadow{AppColorScheme::withOpacity(s.shadow.isValid() ? s.shadow : QColor(Qt::black),
                                                                 dark ? 0.30 : 0.08),
                                     {0, 2}, 8}});
  p.setBrush(dark ? s.surfaceBright : (s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface));
  p.drawRoundedRect(indicator, kIndicatorRadius, kIndicatorRadius);
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(AppColorScheme::withOpacity(s.primary, 0.5), 1.5));
    // The focus ring sits on the selected tab at once and does not slide with the indicator.
    p.drawRoundedRect(to.adjusted(1, 1, -1, -1), kIndicatorRadius - 1, kIndicatorRadius - 1);
  }

  const bool withIcons = !options_.icons.isEmpty();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < rects.size(); ++i) {
    const bool selected = i == current_;
    QFont f = labelFont(selected);
    const QRectF r = rects[i];
    // In a fixed layout the padding gives way in narrow tabs: a tab 90 wide keeps at most 15 per
    // side, leaving 60 for its content.
    const qreal pad = isScrolling() ? labelPadding() : qMin(labelPadding(), r.width() / 6);
    // At least 1, so the scaled font size below stays positive.
    const qreal room = qMax<qreal>(1, r.width() - 2 * pad - (withIcons ? kGlyphSize + kGlyphGap : 0));
    QFontMetricsF fm(f);
    qreal textWidth = fm.horizontalAdvance(labels_[i]);
    // A font set in pixels reports no point size and is converted first: 16 pixels at 96 dpi, with
    // 80 of text in 60 of room, gives 16 * 60 / 80 * 72 / 96 = 9 points. The text is measured
    // again because centring needs its new width.
    if (textWidth > room) {
      // Scaled down to fit, as one line.
      f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() * room / textWidth
                                          : f.pixelSize() * room / textWidth * 72.0 / logicalDpiY());
      fm = QFontMetricsF(f);
      textWidth = fm.horizontalAdvance(labels_[i]);
    }
    const qreal rowWidth = textWidth + (withIcons ? kGlyphSize + kGlyphGap : 0);
    // Icon and label are centred as one group; right to left, the icon takes the right end of it.
    qreal x = r.center().x() - rowWidth / 2;
    QRectF glyphBox;
    QRectF textBox;
    if (withIcons) {
      if (rtl) {
        glyphBox = QRectF(x + rowWidth - kGlyphSize, r.center().y() - kGlyphSize / 2, kGlyphSize, kGlyphSize);
        textBox = QRectF(x, r.top(), textWidth + 1, r.height());
      } else {
        glyphBox = QRectF(x, r.center().y() - kGlyphSize / 2, kGlyphSize, kGlyphSize);
        textBox = QRectF(x + kGlyphSize + kGlyphGap, r.top(), textWidth + 1, r.height());
      }
      const QuorviGlyph g = options_.icons[i];
      QuorviIcon::paintGlyph(p, glyphBox, g, QuorviIcon::defaultTone(g), s.brightness);
    } else {
      textBox = QRectF(x, r.top(), textWidth + 1, r.height());
    }
    p.setFont(f);
    p.setPen(selected ? s.primary : (s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface));
    p.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, labels_[i]);
  }
  // Lifts the clip set for the tabs.
  p.restore();
}

}  // namespace quorvi
