/*
 * Shows a child widget in a square by laying it out at a larger side when its content needs one
 * and drawing it scaled down. The child stays hidden; painting renders it through the scale, and
 * mouse events travel back through the inverse. Fitting is lazy: a layout request from the child
 * or a call to `refit` only sets the dirty flag, and the next request for the side, scale or
 * transform measures again. Painting and mouse handling both go through that transform, so they
 * share one fit.
 */
#include "features/parent_reports/presentation/widgets/report_image/parent_report_square_fit.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quorvi {

namespace {

/// Lays out a hidden tree now: hidden widgets get no resize events, so their
/// layouts wait until shown, and the content is never shown.
void squareFitActivateLayouts(QWidget* widget) {
  // The parent goes first because its layout sets the sizes the children's layouts then work with.
  if (QLayout* layout = widget->layout()) layout->activate();
  for (QObject* child : widget->children()) {
    if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow()) squareFitActivateLayouts(w);
  }
}

}  // namespace

ParentReportSquareFit::ParentReportSquareFit(int side, QWidget* child, QWidget* parent)
    : QWidget(parent), side_(side), child_(child) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  child_->setParent(this);
  // Drawn by this widget through the scale, never by Qt at its own size.
  child_->hide();
  child_->installEventFilter(this);
  // The layout may then not impose a minimum size on the child, which could override the side set
  // in `ensureFitted`.
  if (QLayout* layout = child_->layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
}

// Searches for a side, never below `side`, at which the content is no taller than it is wide.
// Wrapped text gets shorter as it widens, so each step takes the geometric mean of width and
// height instead of jumping to the height. With side 400 and a height of 900 there, the next try
// is 600; if the height at 600 is 600, that is the result after two measurements.
ParentReportSquareFit::Fit ParentReportSquareFit::fitSide(double side,
                                                          const std::function<double(double width)>& minHeightAt) {
  Fit fit{side, 0};
  double a = side;
  double lastWidth = -1;
  double lastHeight = 0;
  const auto measure = [&](double width) {
    // Measuring lays out text, so the last result is kept; the final call after the loop often
    // reuses it.
    if (width != lastWidth) {
      lastHeight = minHeightAt(width);
      lastWidth = width;
      ++fit.measurements;
    }
    return lastHeight;
  };
  for (int round = 0; round < 6; ++round) {
    const double h = measure(a);
    if (std::isnan(h) || h > a + 0.5) {
      a = std::isnan(h) ? a : std::sqrt(a * h);
      if (std::isnan(h)) break;
      continue;
    }
    break;
  }
  const double h = measure(a);
  // Takes up what the loop left over, either the tolerated half unit or an excess remaining after
  // six rounds. A NaN height leaves the side as it was.
  if (!std::isnan(h)) a = std::max(a, h);
  fit.side = std::max(a, side);
  return fit;
}

void ParentReportSquareFit::ensureFitted() {
  if (!dirty_) return;
  // Cleared before the work, so a layout request arriving during it marks the fit dirty again
  // instead of being lost.
  dirty_ = false;
  const auto heightAt = [this](double width) -> double {
    // Widget sizes are whole numbers, so the width rounds up; the small subtraction stops
    // 600.0000001 from becoming 601. A negative `heightForWidth` means the height does not depend
    // on the width, and the size hint is used.
    const int w = int(std::ceil(width - 1e-6));
    const int h = child_->heightForWidth(w);
    return h >= 0 ? double(h) : double(child_->sizeHint().height());
  };
  const Fit fit = fitSide(side_, heightAt);
  contentSide_ = int(std::ceil(fit.side - 1e-6));
  child_->setGeometry(0, 0, contentSide_, contentSide_);
  squareFitActivateLayouts(child_);
}

int ParentReportSquareFit::contentSide() {
  ensureFitted();
  return contentSide_;
}

double ParentReportSquareFit::scale() {
  const int s = contentSide();
  // A side of 400 with content laid out at 600 gives about 0.667. The zero check avoids a division
  // by zero.
  return s == 0 ? 1.0 : double(side_) / double(s);
}

QTransform ParentReportSquareFit::contentTransform() {
  const double s = scale();
  return QTransform::fromScale(s, s);
}

void ParentReportSquareFit::refit() {
  dirty_ = true;
  update();
}

void ParentReportSquareFit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setTransform(contentTransform(), true);
  child_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
}

void ParentReportSquareFit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

bool ParentReportSquareFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == child_ && event->type() == QEvent::LayoutRequest) {
    dirty_ = true;
    update();
  }
  // The request is only observed; the child still receives it.
  return QWidget::eventFilter(watched, event);
}

bool ParentReportSquareFit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      if (forwardMouse(event)) return true;
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool ParentReportSquareFit::forwardMouse(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QTransform toContent = contentTransform().inverted();
  const QPointF inContent = toContent.map(mouse->position());
  QWidget* target = nullptr;
  // A press picks the target by position, and later moves and the release go to that same widget
  // even if the pointer has left it. With nothing pressed, each event is aimed by its own
  // position. At scale 0.5, a point at (100, 50) is looked up at (200, 100) in the content.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
      pressed_.isNull()) {
    target = child_->childAt(inContent.toPoint());
    if (target == nullptr && child_->rect().contains(inContent.toPoint())) target = child_;
    if (event->type() == QEvent::MouseButtonPress) pressed_ = target;
  } else {
    target = pressed_;
  }
  if (target == nullptr) return false;
  const QPointF local = target == child_ ? inContent : QPointF(target->mapFrom(child_, inContent));
  QMouseEvent forwarded(event->type(), local, mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                        mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
  QCoreApplication::sendEvent(target, &forwarded);
  // With several buttons held, the target is kept until the last one is released.
  if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) pressed_.clear();
  event->setAccepted(forwarded.isAccepted());
  return true;
}

}  // namespace quorvi
