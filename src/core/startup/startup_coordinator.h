#pragma once

#include "core/bloc/cubit.h"
#include "core/startup/delay_scheduler.h"
#include "core/startup/startup_state.h"

#include <QFuture>
#include <QString>

#include <chrono>
#include <memory>

class QObject;

namespace quorvi {

class StartupInitializer;

/// Runs the one initialisation of the process under a time limit and
/// reports ready, failed or launching. A run that outlives its limit is kept:
/// a retry waits for the same run, and a late result still leads to the app.
class StartupCoordinator final : public Cubit<StartupState> {
public:
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{15000};

  /// `initializer` must outlive the coordinator.
  explicit StartupCoordinator(StartupInitializer& initializer,
                              std::chrono::milliseconds timeLimit = kDefaultTimeLimit,
                              DelayScheduler delay = qtDelayScheduler());
  ~StartupCoordinator() override;

  /// Runs or rejoins the initialisation; ends in StartupReady or
  /// StartupFailure. Does nothing while loading or launching. Returns at
  /// once.
  void start();

  /// From StartupReady: emits StartupLaunching and tells the initializer the
  /// application is shown. Does nothing in any other state.
  void launchApplication();

  void close() override;

  /// Whether a run is stored (it survives a time-out). For tests and logs.
  [[nodiscard]] bool hasInFlightRun() const;

private:
  struct Run;
  void waitFor(std::shared_ptr<Run> run);
  void attachLateCompletion(std::shared_ptr<Run> run);
  void forget(const std::shared_ptr<Run>& run);
  void emitIfOpen(StartupState next);

  StartupInitializer& initializer_;
  std::chrono::milliseconds timeLimit_;
  DelayScheduler delay_;
  std::unique_ptr<QObject> context_;
  std::shared_ptr<Run> inFlight_;
  bool lateCompletionAttached_ = false;
  Subscription timeout_;
  int waitGeneration_ = 0;
};

}  // namespace quorvi
