/*
 * Hosts a content widget in a panel that an AppDialogOverlay places at the bottom of the window.
 * show() translates the sheet's options into overlay options, opens the overlay and forwards its
 * finished signal. Sliding in, dragging and springing back all move the panel through the
 * overlay's content offset, where 0 is the resting place and larger values are lower. With drag
 * extents, the mouse handlers first change the sheet's share of the window, which sizeHint() turns
 * into pixels, and use the offset only below the minimum.
 */
#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quorvi {

namespace {

constexpr int kSheetSlideMs = 250;
constexpr int kHandleBottomGap = 8;
// Pixels per millisecond; a faster downward fling closes the sheet.
constexpr double kFlingVelocity = 0.7;

// The overlay owns the animation and is the context of its connections, so a slide still running
// when the overlay is destroyed ends with it.
void animateOffset(AppDialogOverlay* overlay, int from, int to, std::function<void()> done = {}) {
  auto* anim = new QVariantAnimation(overlay);
  anim->setStartValue(from);
  anim->setEndValue(to);
  anim->setDuration(kSheetSlideMs);
  anim->setEasingCurve(QEasingCurve::OutCubic);
  QObject::connect(anim, &QVariantAnimation::valueChanged, overlay,
                   [overlay](const QVariant& v) { overlay->setContentOffset(v.toInt()); });
  if (done) QObject::connect(anim, &QVariantAnimation::finished, overlay, std::move(done));
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

AppBottomSheet* AppBottomSheet::show(QWidget* context, QWidget* content, const Options& options) {
  Q_ASSERT(context != nullptr && content != nullptr);
  auto* sheet = new AppBottomSheet(content, options);
  AppDialogOverlay::Options o;
  o.placement = AppDialogOverlay::Placement::bottom;
  // A tap outside needs both flags, while Escape depends on isDismissible alone.
  o.barrierDismissible = options.isDismissible && options.barrierDismissible;
  o.escapeDismissible = options.isDismissible;
  o.maxWidth = options.maxWidth;
  // Zero or less falls back to 9/16, and anything above 1 is cut to the full height.
  o.maxHeightFactor = options.maxHeightFactor > 0.0 ? qMin(1.0, options.maxHeightFactor) : 9.0 / 16.0;
  o.fillWidth = true;
  o.fillHeight = options.fillHeight;
  // The limit is read from the sheet's own copy of the options, because the constructor has
  // already clamped it.
  if (options.dragExtents) {
    // The sheet's own size hint follows its extent; the overlay only caps it.
    o.maxHeightFactor = sheet->options_.dragExtents->max;
    o.fillHeight = false;
  }
  o.animate = options.animate;
  o.onDismissRequest = options.onDismissRequest;
  AppDialogOverlay* overlay = AppDialogOverlay::open(context, sheet, o);
  sheet->overlay_ = overlay;
  connect(overlay, &AppDialogOverlay::finished, sheet, &AppBottomSheet::finished);
  if (options.animate && !ReduceMotion::enabled()) {
    // The sheet starts lowered by its full height and rises to offset 0.
    const int h = sheet->height();
    overlay->setContentOffset(h);
    animateOffset(overlay, h, 0);
  }
  return sheet;
}

AppBottomSheet::AppBottomSheet(QWidget* content, const Options& options)
    : content_(content), options_(options) {
  setObjectName(QStringLiteral("AppBottomSheet"));
  // Keeps mouse events on the sheet from reaching its parent widget.
  setAttribute(Qt::WA_NoMousePropagation);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, handleAreaHeight(), 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(content);
  if (options_.dragExtents) {
    DragExtents& e = *options_.dragExtents;
    // The order matters, as each bound relies on the one before: max 0.8, min 0.9 and initial 0.5
    // become 0.8, 0.8 and 0.8.
    e.max = qBound(0.05, e.max, 1.0);
    e.min = qBound(0.05, e.min, e.max);
    e.initial = qBound(e.min, e.initial, e.max);
    extent_ = e.initial;
  }
}

int AppBottomSheet::windowHeight() const {
  return parentWidget() ? parentWidget()->height() : 0;
}

int AppBottomSheet::extentHeight(double extent) const {
  return qRound(extent * windowHeight());
}

// With the handle this is 8 + 4 + 8 = 20 px, reserved as the layout's top margin so the content
// starts below it.
int AppBottomSheet::handleAreaHeight() const {
  return options_.showDragHandle ? kHandleTopGap + kHandleHeight + kHandleBottomGap : 0;
}

AppBottomSheet* AppBottomSheet::enclosing(const QWidget* widget) {
  // The walk starts at the widget itself, so a sheet counts as its own enclosing sheet.
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* sheet = qobject_cast<AppBottomSheet*>(const_cast<QWidget*>(w))) return sheet;
  }
  return nullptr;
}

bool AppBottomSheet::closeEnclosing(const QWidget* widget, const QVariant& result) {
  if (AppBottomSheet* sheet = enclosing(widget)) {
    sheet->dismiss(result);
    return true;
  }
  return AppDialogOverlay::closeEnclosing(widget, result);
}

void AppBottomSheet::dismiss(const QVariant& result) {
  // The guarded pointer turns null once the overlay is destroyed, which makes a late call do
  // nothing.
  if (overlay_) overlay_->dismiss(result);
}

// Qt holds a scroll area's size hint to 24 lines of its font, so a long
// content would open shorter in a font of short lines (English) than in one
// of tall lines (Arabic). The sheet counts its scroll areas whole; its share
// of the window still caps it.
int AppBottomSheet::scrollHeldBack() const {
  if (!content_) return 0;
  QList<QScrollArea*> areas = content_->findChildren<QScrollArea*>();
  // findChildren() does not return the content itself, which may be a scroll area too.
  if (auto* self = qobject_cast<QScrollArea*>(content_.data())) areas.prepend(self);
  int held = 0;
  for (const QScrollArea* area : areas) {
    // isVisibleTo() also holds before the sheet is on screen, so the first size hint counts these
    // areas, while areas hidden within the content are left out.
    if (!area->widgetResizable() || area->widget() == nullptr || !area->isVisibleTo(this)) continue;
    // An inner one is already counted in its outer one's content.
    bool inner = false;
    for (const QWidget* w = area->parentWidget(); w != nullptr && w != this && !inner; w = w->parentWidget())
      inner = qobject_cast<const QAbstractScrollArea*>(w) != nullptr;
    if (inner) continue;
    int whole = area->widget()->sizeHint().height() + 2 * area->frameWidth();
    if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
      whole += area->horizontalScrollBar()->sizeHint().height();
    // Only Qt's own hint, held at its 24 lines: a scroll area that sizes
    // itself is taken as it says.
    const int lines = 24 * area->fontMetrics().height();
    if (whole <= lines || area->sizeHint().height() != lines) continue;
    // With a font height of 15 the hint stops at 360: content of 500 adds 140, or only 40 if the
    // area's maximum height is 400.
    held += qMax(0, qMin(whole, area->maximumHeight()) - lines);
  }
  return held;
}

QSize AppBottomSheet::sizeHint() const {
  if (options_.dragExtents) return {layout_->sizeHint().width(), extentHeight(extent_)};
  return layout_->sizeHint() + QSize(0, scrollHeldBack());
}

QSize AppBottomSheet::minimumSizeHint() const {
  // A zero minimum height lets a drag make the sheet smaller than its content would allow.
  if (options_.dragExtents) return {layout_->minimumSize().width(), 0};
  return layout_->minimumSize();
}

bool AppBottomSheet::hasHeightForWidth() const {
  // With drag extents the height is the user's, whatever the content wants.
  return options_.dragExtents ? false : QWidget::hasHeightForWidth();
}

int AppBottomSheet::heightForWidth(int width) const {
  const int h = QWidget::heightForWidth(width);
  // A negative result means that the height does not depend on the width, so it is passed on
  // without the addition.
  return h < 0 ? h : h + scrollHeldBack();
}

bool AppBottomSheet::event(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  return QWidget::event(event);
}

void AppBottomSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  if (!options_.transparentBackground) {
    const qreal r = kTopRadius;
    const QRectF box = rect();
    QPainterPath path;
    path.moveTo(box.left(), box.bottom() + 1);
    path.lineTo(box.left(), box.top() + r);
    // Angles grow counter-clockwise from three o'clock, so starting at 180 and sweeping -90 rounds
    // the corner from the left edge to the top. The bottom corners stay square.
    path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(box.right() + 1 - r, box.top());
    path.arcTo(QRectF(box.right() + 1 - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right() + 1, box.bottom() + 1);
    path.closeSubpath();
    painter.fillPath(path, theme.bottomSheet.modalBackground);
  }
  if (options_.showDragHandle) {
    const QRectF handle((width() - kHandleWidth) / 2.0, kHandleTopGap, kHandleWidth, kHandleHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.bottomSheet.dragHandle.isValid() ? theme.bottomSheet.dragHandle
                                                            : theme.scheme.outlineVariant);
    painter.drawRoundedRect(handle, kHandleHeight / 2.0, kHandleHeight / 2.0);
  }
}

void AppBottomSheet::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // A resizable sheet is dragged even when the user may not close it.
  if ((!options_.isDismissible && !options_.dragExtents) || event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Global coordinates are used because the sheet moves under the pointer, which would shift local
  // ones.
  dragStartY_ = qRound(event->globalPosition().y());
  dragOffset_ = 0;
  dragStartExtent_ = extent_;
  dragStartMs_ = QDateTime::currentMSecsSinceEpoch();
}

void AppBottomSheet::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!dragging_ || !overlay_) return;
  const int dy = qRound(event->globalPosition().y()) - dragStartY_;
  if (options_.dragExtents && windowHeight() > 0) {
    const DragExtents& e = *options_.dragExtents;
    // Dragging down shrinks the share. In a window of 800 px, from 0.5 with a minimum of 0.25,
    // moving 280 px down asks for 0.15: the extent stops at 0.25 and the remaining 0.1 becomes an
    // offset of 80 px.
    const double wanted = dragStartExtent_ - double(dy) / double(windowHeight());
    extent_ = qBound(e.min, wanted, e.max);
    // Below its smallest height the sheet moves down instead, on its way out.
    dragOffset_ = options_.isDismissible && wanted < e.min ? qRound((e.min - wanted) * windowHeight()) : 0;
    updateGeometry();
  } else {
    // Without extents an upward drag has no effect.
    dragOffset_ = qMax(0, dy);
  }
  overlay_->setContentOffset(dragOffset_);
}

void AppBottomSheet::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!dragging_ || !overlay_) return;
  dragging_ = false;
  // At least 1 ms, so the division below is defined. The velocity is an average over the whole
  // press, not the speed at release.
  const qint64 ms = qMax<qint64>(1, QDateTime::currentMSecsSinceEpoch() - dragStartMs_);
  const double velocity = double(dragOffset_) / double(ms);
  const int closeFrom = options_.dragExtents ? extentHeight(options_.dragExtents->min) / 3 : height() / 3;
  // A sheet 300 px high closes beyond 100 px, or after 40 px in 50 ms, which is 0.8 px per ms. Up
  // to 24 px even a quick flick does not close it. A sheet that is not dismissible gets no offset
  // from its extents, so it never closes here.
  const bool close = dragOffset_ > 0 && (dragOffset_ > closeFrom || (dragOffset_ > 24 && velocity > kFlingVelocity));
  if (close && !options_.onDismissRequest) {
    dismiss();
  } else if (close) {
    // The sheet goes back to rest before asking, since the callback may decide to leave it open.
    overlay_->setContentOffset(0);
    overlay_->requestDismiss();
  } else if (dragOffset_ > 0) {
    if (ReduceMotion::enabled()) overlay_->setContentOffset(0);
    else animateOffset(overlay_, dragOffset_, 0);
  }
  // The spring-back received its start value by copy, so the reset does not disturb it.
  dragOffset_ = 0;
}

}  // namespace quorvi
