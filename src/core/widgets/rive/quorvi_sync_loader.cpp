/*
 * A child spinner covers the time until the animation arrives. The first show starts the load, and
 * its callback stores the controller, hands it the loading flag, hides the spinner and asks for a
 * repaint. From then on paintEvent draws the controller's frames.
 */
#include "core/widgets/rive/quorvi_sync_loader.h"

#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/rive/animation_load.h"

#include <QPainter>

#include <cmath>

namespace quorvi {

QuorviSyncLoader::QuorviSyncLoader(qreal size, bool isLoading, QWidget* parent)
    : QWidget(parent),
      size_(size),
      loading_(isLoading),
      // The standard spinner, held to the box when the box is smaller.
      fallback_(new CircularSpinner(qMin(size, CircularSpinner::kStandardSize), CircularSpinner::kStandardStroke, this)) {
  setObjectName(QStringLiteral("QuorviSyncLoader"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The loader takes no mouse input; clicks go to whatever lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QuorviSyncLoader::~QuorviSyncLoader() = default;

QSize QuorviSyncLoader::sizeHint() const {
  // Rounded up so that a fractional size still fits: 24.5 asks for 25 pixels.
  const int s = int(std::ceil(size_));
  return {s, s};
}

void QuorviSyncLoader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int s = int(std::ceil(fallback_->spinnerSize()));
  fallback_->setGeometry((width() - s) / 2, (height() - s) / 2, s, s);
}

void QuorviSyncLoader::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  // Later shows return above, so the load is started once per loader.
  started_ = true;
  startAnimationLoad(this, QString::fromLatin1(kAsset), QString::fromLatin1(kStateMachine),
                     [this](std::unique_ptr<VectorAnimationController> controller) {
                       // updateLoadingState() does nothing without a controller, so the controller
                       // is stored first.
                       controller_ = std::move(controller);
                       ready_ = true;
                       updateLoadingState();
                       fallback_->hide();
                       update();
                     });
}

void QuorviSyncLoader::updateLoadingState() {
  if (!controller_) return;
  // A state machine without this input is accepted and simply plays as it is.
  if (auto* input = controller_->boolInput(QString::fromLatin1(kLoadingInput))) input->setValue(loading_);
}

void QuorviSyncLoader::paintEvent(QPaintEvent*) {
  if (!ready_ || !controller_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The box keeps the exact size and is centred in the widget: 24.5 in 25 pixels starts at 0.25.
  const QRectF box((width() - size_) / 2.0, (height() - size_) / 2.0, size_, size_);
  controller_->paint(p, box, AnimationFit::contain);
}

}  // namespace quorvi
