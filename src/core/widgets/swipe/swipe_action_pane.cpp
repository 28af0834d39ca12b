/*
 * Two numbers drive everything here: revealed_ is where the content stands now, and target_ is
 * where open() or close() last sent it. A drag moves revealed_ alone, and its release picks open()
 * or close(), which go through animateTo(). Animation steps and drag moves both pass through
 * setRevealed(), which clamps the value and lets place() turn it into geometry. The context menu
 * skips the sliding and clicks the action tiles directly.
 */
#include "core/widgets/swipe/swipe_action_pane.h"

#include "core/widgets/glassmorphism/glass_slidable_action.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

#include <cmath>

namespace quorvi {

namespace {
constexpr int kSwipeSlideMs = 220;
// Past this share of the pane a released drag opens it.
constexpr double kOpenThreshold = 0.4;

// Draws at the screen's pixel density but in logical units: at a ratio of 2 the pixmap is 40 by 40
// pixels, still painted as 20 by 20.
QIcon menuIcon(const GlassSlidableAction& action) {
  QPixmap pm(QSize(20, 20) * qApp->devicePixelRatio());
  pm.setDevicePixelRatio(qApp->devicePixelRatio());
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  HugeIconPainter::paint(p, QRectF(0, 0, 20, 20), action.hugeIcon(), action.color());
  return QIcon(pm);
}
}  // namespace

// `content` must not be null, as it is used at once; the later null checks cover its deletion
// afterwards.
SwipeActionPane::SwipeActionPane(QWidget* content, const QList<GlassSlidableAction*>& actions, qreal extentRatio,
                                 QWidget* parent)
    : QWidget(parent), content_(content), actionsBox_(new QWidget(this)), actions_(actions),
      extentRatio_(qBound(0.05, extentRatio, 1.0)), slide_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("SwipeActionPane"));
  setFocusPolicy(Qt::StrongFocus);
  auto* row = new QHBoxLayout(actionsBox_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (GlassSlidableAction* a : actions_) {
    row->addWidget(a, 1);  // an equal share each
    connect(a, &GlassSlidableAction::activated, this, &SwipeActionPane::close);
  }
  content_->setParent(this);
  content_->installEventFilter(this);
  // The content lies over the tiles, so they show only where it has slid away.
  content_->raise();
  slide_->setDuration(kSwipeSlideMs);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setRevealed(v.toInt()); });
  actionsBox_->hide();
}

int SwipeActionPane::paneWidth() const { return int(std::lround(width() * extentRatio_)); }

QSize SwipeActionPane::sizeHint() const { return content_ ? content_->sizeHint() : QSize(); }
QSize SwipeActionPane::minimumSizeHint() const { return content_ ? content_->minimumSizeHint() : QSize(); }

// With a width of 300, a pane of 150 and 60 revealed, left-to-right content sits at x = -60 and
// uncovers the last 60 pixels of the tiles.
void SwipeActionPane::place() {
  if (!content_) return;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const int pane = paneWidth();
  // The content slides toward the start side; the actions wait at the end.
  content_->setGeometry(rtl ? revealed_ : -revealed_, 0, width(), height());
  actionsBox_->setGeometry(rtl ? 0 : width() - pane, 0, pane, height());
  actionsBox_->setVisible(revealed_ > 0);
}

void SwipeActionPane::setRevealed(int px) {
  const int clamped = qBound(0, px, paneWidth());
  // Tested before revealed_ is overwritten, so the entrance plays on leaving 0 and not on every
  // step.
  if (clamped > 0 && revealed_ == 0) {
    for (GlassSlidableAction* a : actions_) a->playEntrance();
  }
  revealed_ = clamped;
  place();
}

void SwipeActionPane::animateTo(int px) {
  // Read before target_ changes: openChanged reports a change of target as the slide begins, and a
  // drag released back to the same state emits nothing.
  const bool wasOpen = target_ > 0;
  target_ = px;
  slide_->stop();
  if (ReduceMotion::enabled() || !isVisible()) {
    setRevealed(px);
  } else {
    // Starting from the current position lets a half-finished slide or drag turn back without a
    // jump.
    slide_->setStartValue(revealed_);
    slide_->setEndValue(px);
    slide_->start();
  }
  if (wasOpen != (px > 0)) Q_EMIT openChanged(px > 0);
}

void SwipeActionPane::open() { animateTo(paneWidth()); }
void SwipeActionPane::close() { animateTo(0); }

void SwipeActionPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (target_ > 0) revealed_ = target_ = paneWidth();
  place();
}

bool SwipeActionPane::eventFilter(QObject* watched, QEvent* event) {
  // No layout manages the content here, so its changed size hint has to be passed on by hand.
  if (watched == content_ && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::eventFilter(watched, event);
}

void SwipeActionPane::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressing_ = true;
  dragging_ = false;
  pressX_ = qRound(event->globalPosition().x());
  pressRevealed_ = revealed_;
  // A running slide would keep overwriting the position the drag sets.
  slide_->stop();
  event->accept();
}

void SwipeActionPane::mouseMoveEvent(QMouseEvent* event) {
  if (!pressing_) return QWidget::mouseMoveEvent(event);
  const int dx = qRound(event->globalPosition().x()) - pressX_;
  if (!dragging_ && std::abs(dx) >= QApplication::startDragDistance()) dragging_ = true;
  if (dragging_) {
    // Toward the start side reveals: left in left-to-right, right in right-to-left.
    const int towardStart = layoutDirection() == Qt::RightToLeft ? dx : -dx;
    // Pressed at 150 and moved 40 to the right in left-to-right, dx is 40 and the result 110.
    setRevealed(pressRevealed_ + towardStart);
  }
  event->accept();
}

void SwipeActionPane::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressing_) return QWidget::mouseReleaseEvent(event);
  pressing_ = false;
  event->accept();
  if (dragging_) {
    dragging_ = false;
    // For a pane of 150 the limit is 60, whichever state the drag began in.
    if (revealed_ >= paneWidth() * kOpenThreshold) open();
    else close();
    return;
  }
  if (isOpen()) close();  // a tap on the content closes an open pane
}

QMenu* SwipeActionPane::buildContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (GlassSlidableAction* a : actions_) {
    QAction* item = menu->addAction(menuIcon(*a), a->label());
    // The tile as context object drops the connection if the tile is deleted first.
    connect(item, &QAction::triggered, a, [a] { a->click(); });
  }
  return menu;
}

void SwipeActionPane::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = buildContextMenu(this);
  // popup() returns while the menu is still showing, so the menu deletes itself on closing instead
  // of piling up under the pane.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

void SwipeActionPane::keyPressEvent(QKeyEvent* event) {
  // With the pane closed, Escape goes on to the base class, so a parent can still use it.
  if (event->key() == Qt::Key_Escape && isOpen()) {
    close();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quorvi
