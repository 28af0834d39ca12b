/*
 * Turns an initialisation run into a sequence of states. start() begins a run or rejoins the
 * stored one, and waitFor lets its future race a timer; the loser is recognised by a generation
 * number and ignored. After a time-out the run stays stored and a late handler can still turn its
 * result into StartupReady, while a failure drops the run so that the next start() begins anew.
 * launchApplication then moves on from StartupReady.
 */
#include "core/startup/startup_coordinator.h"

#include "core/platform/future_support.h"
#include "core/startup/crash_reporting.h"
#include "core/startup/startup_initializer.h"

#include <QDebug>
#include <QObject>

#include <exception>

namespace quorvi {

namespace {

/// "0:00:15.000000": hours, minutes, seconds with six decimals.
QString durationText(std::chrono::milliseconds d) {
  // For example, 75250 ms gives 0 hours, 1 minute, 15 seconds and 250000 microseconds, so
  // "0:01:15.250000".
  const qint64 ms = d.count();
  const qint64 h = ms / 3600000;
  const qint64 m = (ms / 60000) % 60;
  const qint64 s = (ms / 1000) % 60;
  const qint64 micros = (ms % 1000) * 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(h)
      .arg(m, 2, 10, QLatin1Char('0'))
      .arg(s, 2, 10, QLatin1Char('0'))
      .arg(micros, 6, 10, QLatin1Char('0'));
}

/// Logs "<prefix><error>" (there is no stack trace to add on this build)
/// and sends the non-fatal report.
void reportStartupFailure(const QString& prefix, const QString& error, const QString& reason) {
  qWarning().noquote() << prefix + error;
  recordNonFatalError(error, QString(), reason);
}

}  // namespace

struct StartupCoordinator::Run {
  QFuture<QString> future;
};

StartupCoordinator::StartupCoordinator(StartupInitializer& initializer, std::chrono::milliseconds timeLimit,
                                       DelayScheduler delay)
    : Cubit<StartupState>(StartupInitial{}),
      initializer_(initializer),
      timeLimit_(timeLimit),
      delay_(delay ? std::move(delay) : qtDelayScheduler()),
      context_(std::make_unique<QObject>()) {}

StartupCoordinator::~StartupCoordinator() {
  timeout_.cancel();
  context_.reset();
}

bool StartupCoordinator::hasInFlightRun() const { return inFlight_ != nullptr; }

void StartupCoordinator::start() {
  // Once launching, nothing replaces the routed application.
  if (isClosed() || std::holds_alternative<StartupLoading>(state()) ||
      std::holds_alternative<StartupLaunching>(state())) {
    return;
  }
  emit(StartupLoading{});
  if (!inFlight_) {
    QFuture<QString> future;
    // A throw becomes a failed future, so waitFor handles it like any other failure.
    try {
      future = initializer_.initialize();
    } catch (...) {
      future = exceptionalFuture<QString>(std::current_exception());
    }
    inFlight_ = std::make_shared<Run>(Run{std::move(future)});
  }
  waitFor(inFlight_);
}

void StartupCoordinator::waitFor(std::shared_ptr<Run> run) {
  // In a first wait this is 1. Whichever callback comes first raises the counter to 2, so the
  // other, still holding 1, returns; close() uses the same counter to silence both.
  const int generation = ++waitGeneration_;
  timeout_ = delay_(timeLimit_, [this, generation, run] {
    if (generation != waitGeneration_) return;
    ++waitGeneration_;
    const QString error =
        QStringLiteral("TimeoutException after %1: Future not completed").arg(durationText(timeLimit_));
    reportStartupFailure(QStringLiteral("Startup initialization timed out: "), error,
                  QStringLiteral("Startup initialization timed out"));
    emitIfOpen(StartupFailure{});
    // The run goes on; its late result still counts.
    attachLateCompletion(run);
  });
  onFinished(run->future, context_.get(), [this, generation, run](const QFuture<QString>& f) {
    if (generation != waitGeneration_) return;
    ++waitGeneration_;
    timeout_.cancel();
    if (const auto error = futureException(f)) {
      reportStartupFailure(QStringLiteral("Startup initialization failed: "), describeException(error),
                    QStringLiteral("Startup initialization failed"));
      // Forgotten before the state is emitted, so a listener that calls start() at once gets a new
      // run.
      forget(run);
      emitIfOpen(StartupFailure{});
      return;
    }
    emitIfOpen(StartupReady{f.result()});
  });
}

void StartupCoordinator::attachLateCompletion(std::shared_ptr<Run> run) {
  // Retries may time out on the same run again; one late handler is enough for it.
  if (lateCompletionAttached_) return;
  lateCompletionAttached_ = true;
  onFinished(run->future, context_.get(), [this, run](const QFuture<QString>& f) {
    if (const auto error = futureException(f)) {
      reportStartupFailure(QStringLiteral("Late startup initialization failed: "), describeException(error),
                    QStringLiteral("Late startup initialization failed"));
      forget(run);
      return;
    }
    // A retry may have reported the result and launched already; the routed application then
    // stays.
    if (!std::holds_alternative<StartupLaunching>(state())) emitIfOpen(StartupReady{f.result()});
  });
}

void StartupCoordinator::forget(const std::shared_ptr<Run>& run) {
  // Clears the stored run only if it is the one that failed, not a newer one.
  if (inFlight_ == run) inFlight_.reset();
  lateCompletionAttached_ = false;
}

void StartupCoordinator::emitIfOpen(StartupState next) {
  if (!isClosed()) emit(std::move(next));
}

void StartupCoordinator::launchApplication() {
  if (isClosed()) return;
  const auto* ready = std::get_if<StartupReady>(&state());
  if (!ready) return;
  // Copied first, because emit replaces the state that ready points into.
  const QString destination = ready->destination;
  emit(StartupLaunching{destination});
  initializer_.onApplicationShown(destination);
}

void StartupCoordinator::close() {
  ++waitGeneration_;
  timeout_.cancel();
  Cubit<StartupState>::close();
}

}  // namespace quorvi
