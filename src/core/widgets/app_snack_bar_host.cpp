#include "core/widgets/app_snack_bar_host.h"

#include "core/widgets/app_snack_bar_notice.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace quorvi {

namespace {

// Fades the notice to `to` from where it stands now (a notice replaced while
// still coming in leaves from its current opacity). `done` runs only when
// the fade reaches its end, with the effect it ran on.
void fade(AppSnackBarNotice* notice, qreal to,
          std::function<void(QGraphicsOpacityEffect*)> done) {
  auto* running = qobject_cast<QGraphicsOpacityEffect*>(notice->graphicsEffect());
  const qreal from = running != nullptr ? running->opacity() : (to > 0.5 ? 0.0 : 1.0);
  auto* effect = new QGraphicsOpacityEffect(notice);
  effect->setOpacity(from);
  notice->setGraphicsEffect(effect);  // deletes the previous effect and stops its fade
  // Owned by the notice: removing the effect from inside `done` must not
  // delete the animation that is calling it.
  auto* animation = new QPropertyAnimation(effect, "opacity", notice);
  animation->setDuration(AppSnackBarHost::kFadeDurationMs);
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  QObject::connect(animation, &QPropertyAnimation::finished, notice,
                   [effect, done = std::move(done)] { done(effect); });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

AppSnackBarHost& AppSnackBarHost::of(QWidget* context) {
  Q_ASSERT(context != nullptr);
  QWidget* window = context->window();
  if (auto* host = window->findChild<AppSnackBarHost*>(QString(), Qt::FindDirectChildrenOnly)) {
    return *host;
  }
  return *new AppSnackBarHost(window);
}

AppSnackBarHost::AppSnackBarHost(QWidget* window) : QObject(window), window_(window) {
  setObjectName(QStringLiteral("AppSnackBarHost"));
  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, &AppSnackBarHost::hideCurrent);
  window_->installEventFilter(this);
}

AppSnackBarNotice* AppSnackBarHost::current() const {
  return current_ ? current_.data() : pending_.data();
}

void AppSnackBarHost::take(AppSnackBarNotice* notice) {
  Q_ASSERT(notice != nullptr && notice->parentWidget() == window_);
  notice->hide();
  connect(notice, &AppSnackBarNotice::dismissRequested, this, [this, notice] {
    if (notice == current_) hideCurrent();
  });
}

void AppSnackBarHost::show(AppSnackBarNotice* notice) {
  take(notice);
  // Only the newest notice waits for the leaving one; an older waiting one
  // is replaced before it ever shows.
  if (pending_) pending_->deleteLater();
  pending_ = nullptr;
  hideCurrent();
  if (leaving_.isEmpty()) present(notice);
  else pending_ = notice;
}

void AppSnackBarHost::enqueue(AppSnackBarNotice* notice) {
  take(notice);
  queue_.append(notice);
  presentQueued();
}

int AppSnackBarHost::queuedCount() const {
  int count = 0;
  for (const auto& n : queue_) count += n ? 1 : 0;
  return count;
}

void AppSnackBarHost::presentQueued() {
  queue_.removeAll(nullptr);
  if (current_ || pending_ || !leaving_.isEmpty() || queue_.isEmpty()) return;
  present(queue_.takeFirst());
}

void AppSnackBarHost::hideCurrent() {
  hideTimer_.stop();
  if (!current_) return;
  AppSnackBarNotice* leaving = current_;
  current_ = nullptr;
  beginExit(leaving);
}

void AppSnackBarHost::present(AppSnackBarNotice* notice) {
  current_ = notice;
  place(notice);
  notice->show();
  notice->raise();
  // The display time counts from the end of the entrance.
  // The fade belongs to the notice, which can outlive the host when the
  // window is torn down: the host is looked up again when it ends.
  QPointer<AppSnackBarHost> self(this);
  fade(notice, 1.0, [self, notice](QGraphicsOpacityEffect* effect) {
    if (notice->graphicsEffect() == effect) notice->setGraphicsEffect(nullptr);
    if (self && notice == self->current_ && !notice->hasAction()) self->hideTimer_.start(self->displayDurationMs_);
  });
}

void AppSnackBarHost::beginExit(AppSnackBarNotice* notice) {
  leaving_.append(notice);
  QPointer<AppSnackBarHost> self(this);
  fade(notice, 0.0, [self, notice](QGraphicsOpacityEffect*) {
    if (self) {
      self->exitFinished(notice);
    } else {
      notice->hide();
      notice->deleteLater();
    }
  });
}

void AppSnackBarHost::exitFinished(AppSnackBarNotice* notice) {
  leaving_.removeAll(notice);
  leaving_.removeAll(nullptr);
  notice->hide();
  notice->deleteLater();
  if (leaving_.isEmpty() && pending_) {
    AppSnackBarNotice* next = pending_;
    pending_ = nullptr;
    present(next);
    return;
  }
  presentQueued();
}

void AppSnackBarHost::place(AppSnackBarNotice* notice) const {
  // The card keeps the margin from the window's edges; the shadow padding
  // around it reaches into the margin.
  const int pad = AppSnackBarNotice::kShadowPadding;
  const int width = qMax(0, window_->width() - 2 * kMargin) + 2 * pad;
  int height = notice->heightForWidth(width);
  if (height < 0) height = notice->sizeHint().height();
  notice->setGeometry(kMargin - pad, window_->height() - kMargin + pad - height, width, height);
}

bool AppSnackBarHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) {
    if (current_) place(current_);
    for (const auto& n : leaving_) {
      if (n) place(n);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quorvi
