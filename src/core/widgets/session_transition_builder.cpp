#include "core/widgets/session_transition_builder.h"

#include <QGuiApplication>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace quorvi {

namespace {

constexpr qint64 kMinuteMs = 60'000;

}  // namespace

SessionTransitionBuilder::SessionTransitionBuilder(QList<SessionTimeWindow> windows, Builder builder,
                                                   bool refreshEachMinuteBeforeStart, Clock clock,
                                                   QWidget* parent)
    : QWidget(parent),
      windows_(std::move(windows)),
      builder_(std::move(builder)),
      eachMinute_(refreshEachMinuteBeforeStart),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  timer_.setSingleShot(true);
  // Transitions are shown at the instant itself, not up to 5 % late or early.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SessionTransitionBuilder::refresh);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // A lesson that started while the window was in the background shows as
    // started as soon as it comes back.
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) refresh();
    });
  }
  lastRefresh_ = clock_();
  rebuild();
  scheduleNext();
}

SessionTransitionBuilder::~SessionTransitionBuilder() { timer_.stop(); }

void SessionTransitionBuilder::setArguments(QList<SessionTimeWindow> windows, Builder builder,
                                            bool refreshEachMinuteBeforeStart) {
  windows_ = std::move(windows);
  builder_ = std::move(builder);
  eachMinute_ = refreshEachMinuteBeforeStart;
  refresh();
}

void SessionTransitionBuilder::setWindows(QList<SessionTimeWindow> windows) {
  windows_ = std::move(windows);
  refresh();
}

void SessionTransitionBuilder::refresh() {
  timer_.stop();
  nextRefreshAt_.reset();
  lastRefresh_ = clock_();
  rebuild();
  scheduleNext();
}

void SessionTransitionBuilder::rebuild() {
  QWidget* next = builder_ ? builder_(lastRefresh_) : nullptr;
  if (content_) {
    layout_->removeWidget(content_);
    content_->hide();
    // Later, in case the refresh was started from inside the old content.
    content_->deleteLater();
  }
  content_ = next;
  if (next) {
    layout_->addWidget(next);
    next->show();
  }
}

std::optional<QDateTime> SessionTransitionBuilder::nextRefreshAfter(
    const QList<SessionTimeWindow>& windows, const QDateTime& lastRefresh,
    bool refreshEachMinuteBeforeStart) {
  std::optional<QDateTime> next = SessionTimeWindow::earliestTransitionAfter(windows, lastRefresh);
  if (!refreshEachMinuteBeforeStart) return next;
  for (const SessionTimeWindow& w : windows) {
    if (!(w.scheduledAt() > lastRefresh)) continue;
    qint64 r = lastRefresh.msecsTo(w.scheduledAt()) % kMinuteMs;
    if (r == 0) r = kMinuteMs;
    const QDateTime candidate = lastRefresh.addMSecs(r);
    if (!next || candidate < *next) next = candidate;
  }
  return next;
}

void SessionTransitionBuilder::scheduleNext() {
  timer_.stop();
  nextRefreshAt_ = nextRefreshAfter(windows_, lastRefresh_, eachMinute_);
  if (!nextRefreshAt_) return;
  // A transition further away than a timer can wait is reached in steps:
  // the early refresh simply schedules again.
  const qint64 wait = std::clamp<qint64>(clock_().msecsTo(*nextRefreshAt_), 0,
                                         std::numeric_limits<int>::max());
  timer_.start(int(wait));
}

}  // namespace quorvi
