/*
 * Holds the selected tab index and runs a timed change to a new one. The index takes its new value
 * when the change starts; the animation only decides how long the changing flag stays up.
 * Starting, finishing and jumping each stop the running animation first.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"

#include <QVariantAnimation>

#include <algorithm>

namespace quorvi {

namespace {
// One flag shared by all controllers in the process.
bool& duesTabAnimationsEnabled() {
  static bool enabled = true;
  return enabled;
}
}  // namespace

PaymentsDuesTabController::PaymentsDuesTabController(QObject* parent) : QObject(parent) {}

void PaymentsDuesTabController::setAnimationsEnabled(bool enabled) { duesTabAnimationsEnabled() = enabled; }

void PaymentsDuesTabController::jumpTo(int index) {
  index = std::clamp(index, 0, kTabCount - 1);
  if (animation_) {
    animation_->stop();
    animation_->deleteLater();
    animation_ = nullptr;
  }
  // During an animation index_ already equals the target, so a jump to that same tab must still
  // announce the end of the change.
  const bool wasChanging = std::exchange(changing_, false);
  if (index == index_ && !wasChanging) return;
  index_ = index;
  Q_EMIT changed();
}

void PaymentsDuesTabController::animateTo(int index) {
  index = std::clamp(index, 0, kTabCount - 1);
  if (!duesTabAnimationsEnabled()) {
    jumpTo(index);
    return;
  }
  if (index == index_ && !changing_) return;
  if (animation_) {
    animation_->stop();
    animation_->deleteLater();
  }
  index_ = index;
  changing_ = true;
  Q_EMIT changed();
  animation_ = new QVariantAnimation(this);
  animation_->setDuration(kAnimationMs);
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  connect(animation_, &QVariantAnimation::finished, this, &PaymentsDuesTabController::finishAnimation);
  animation_->start();
}

void PaymentsDuesTabController::finishAnimation() {
  if (!changing_) return;
  if (animation_) {
    animation_->stop();
    animation_->deleteLater();
    animation_ = nullptr;
  }
  changing_ = false;
  Q_EMIT changed();
}

}  // namespace quorvi
