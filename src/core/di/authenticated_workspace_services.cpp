// The account's services and maintenance after sign-in.

#include "core/database/app_database.h"
#include "core/database/daos/departure_release.h"
#include "core/database/daos/teacher_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/container_state.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/injection_container.h"
#include "core/utils/log.h"
#include "core/access/workspace_session_service.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <set>

namespace quorvi {

using di_detail::logLine;
using di_detail::state;

namespace {

/// The service registered as `Port`, or null (the step is then skipped).
template <class Port>
Port* optionalService() {
  return sl().isRegistered<Port>() ? &sl().get<Port>() : nullptr;
}

void logSkipped(const QString& step) {
  logEvent(u"WORKSPACE", {{u"event", QStringLiteral("maintenance_step_skipped")},
                          {u"step", step},
                          {u"reason", QStringLiteral("service_not_registered")}});
}

QString elapsedMsText(const QElapsedTimer& timer) { return QString::number(timer.elapsed()); }

/// One step of the run: what it does, and the text its failure is logged with.
struct Step {
  // May throw or return a failed future; runNextStep treats both alike through startGuarded.
  std::function<QFuture<void>()> run;
  QString failureText;
  bool logsError = true;
};

// State of one run, shared by the callbacks that carry it from step to step. `next` is the index
// of the step to start, and the run is over when it equals steps.size(). The steps stay unchanged
// once the run has begun, so runNextStep may hold a reference into the vector.
struct Run {
  QString uid;
  std::vector<Step> steps;
  std::size_t next = 0;
  std::shared_ptr<QPromise<void>> promise;
};

// Starts one step and lets its completion call this function again, so the steps go one after
// another and a failure is logged without stopping the rest. whenFinished calls back from the
// event loop, never from within the call, so even a row of skipped steps does not deepen the
// stack.
void runNextStep(const std::shared_ptr<Run>& run) {
  // Before every step: is the account still the live one? If not, stop quietly.
  if (run->next == run->steps.size() || !isLiveAccountScope(run->uid)) {
    // A run cut short by an account change also finishes without an error, so whoever waits for it
    // can't tell it from a complete one.
    run->promise->finish();
    return;
  }
  const Step& step = run->steps[run->next++];
  const QString failureText = step.failureText;
  const bool logsError = step.logsError;
  whenFinished(startGuarded(step.run), [run, failureText, logsError](const QFuture<void>& done) {
    if (auto error = futureError(done)) logLine(logsError ? failureText + errorText(error) : failureText);
    runNextStep(run);
  });
}

// Adapts a future with a value to the void future a step must give. `onValue` sees the value only
// on success; the future's error, or what `onValue` throws, becomes the error of the result.
// finish() is reached on every path, as the run would otherwise wait for this step without end.
template <class T, class F>
QFuture<void> thenValue(const QFuture<T>& future, F&& onValue) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  whenFinished(future, [promise, onValue = std::forward<F>(onValue)](const QFuture<T>& done) mutable {
    if (auto error = futureError(done)) {
      promise->setException(error);
    } else {
      try {
        onValue(done.result());
      } catch (...) {
        promise->setException(std::current_exception());
      }
    }
    promise->finish();
  });
  return promise->future();
}

// A step that only waits: its future finishes when the timer fires or when
// releaseDeferredMaintenance opens the gate, whichever comes first. The steps listed after it are
// held back until then.
QFuture<void> waitBeforeDeferredMaintenance() {
  auto gate = std::make_shared<di_detail::DeferredGate>();
  gate->promise.start();
  state().deferredGate = gate;
  auto* timer = new QTimer(pendingWaitsOwner());
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, timer, [gate, timer] {
    timer->deleteLater();
    gate->release();
  });
  timer->start(state().timings.deferredMaintenance);
  const QPointer<QTimer> guard(timer);
  // Runs whichever way the gate was opened, so an early release also removes the timer.
  whenFinished(gate->promise.future(), [gate, guard](const QFuture<void>&) {
    if (guard) guard->deleteLater();
    // A later run may have stored its own gate by now; clearing without this comparison would put
    // that gate out of reach of releaseDeferredMaintenance.
    if (state().deferredGate == gate) state().deferredGate.reset();
  });
  return gate->promise.future();
}

// Starts the materialization but does not hand back its future, so the run goes on at once and a
// failure is logged in the callback below, not by runNextStep.
void materializeRollingHorizon(const QString& uid) {
  if (!isLiveAccountScope(uid)) return;
  auto* engine = optionalService<MaintenanceScheduleEngine>();
  if (engine == nullptr) {
    logSkipped(QStringLiteral("rolling_horizon"));
    return;
  }
  QElapsedTimer timer;
  timer.start();
  // A throw becomes a failed future, so both kinds of failure take the same path in the callback.
  // startGuarded does not fit here, as it handles only QFuture<void>.
  const QFuture<MaterializationCounts> started = [&] {
    try {
      return engine->materializeRollingHorizon();
    } catch (...) {
      return failedFuture<MaterializationCounts>(std::current_exception());
    }
  }();
  whenFinished(started, [uid, timer](const QFuture<MaterializationCounts>& done) {
    if (auto error = futureError(done)) {
      logLine(QStringLiteral("Rolling horizon materialization failed: ") + errorText(error));
      return;
    }
    const MaterializationCounts counts = done.result();
    logLine(QStringLiteral("[SCHEDULE_HORIZON] uid=") + uid + QStringLiteral(" created=") +
            QString::number(counts.created) + QStringLiteral(" existing=") + QString::number(counts.existing) +
            QStringLiteral(" durationMs=") + elapsedMsText(timer));
  });
}

/// Releases the dues after every full departure. Each pair that released a
/// due announces its finance change, like every other finance writer.
QFuture<void> releaseDuesAfterDepartures() {
  AppDatabase& database = sl().get<AppDatabase>();
  BillingDaoDepartureRelease release(database.connection());
  // Pairs are only collected during the release and published after it has returned, so no change
  // is announced while other pairs are still being worked on.
  std::vector<std::pair<QString, QString>> changed;
  const DepartureReleaseResult total = release.releaseAllDuesAfterDepartures(
      [&changed](const QString& studentId, const QString& groupId, const DepartureReleaseResult& one) {
        if (one.hasCancelled()) changed.emplace_back(studentId, groupId);
      });
  // Without a cancelled due there is no change to announce: the backup is not marked and no
  // summary is logged, even if paid dues were kept.
  if (!total.hasCancelled()) return readyFuture();
  if (auto* backup = optionalService<MaintenanceCloudBackup>()) {
    backup->markDirty();
  } else {
    logSkipped(QStringLiteral("departure_release_backup_mark"));
  }
  if (auto* revisions = optionalService<FinanceRevisionService>()) {
    for (const auto& [studentId, groupId] : changed) revisions->publish(studentId, groupId);
  } else {
    logSkipped(QStringLiteral("departure_release_finance_change"));
  }
  logLine(QStringLiteral("Departure dues release: cancelled=") + QString::number(total.cancelledObligationIds.size()) +
          QStringLiteral(" keptPaid=") + QString::number(total.keptPaidObligationIds.size()));
  return readyFuture();
}

/// A step over an optional service: skipped with a log line while absent.
template <class Port, class F>
std::function<QFuture<void>()> withService(const QString& name, F&& body) {
  // The lookup happens when the step runs, not when the list is built, so a service registered
  // during the deferred wait is still used. An absent one counts as success, and the run moves on.
  return [name, body = std::forward<F>(body)]() -> QFuture<void> {
    Port* service = optionalService<Port>();
    if (service == nullptr) {
      logSkipped(name);
      return readyFuture();
    }
    return body(*service);
  };
}

// Only builds the ordered list; nothing runs yet. The sessions up to the end of tomorrow come
// first, then the wait, and everything else is held behind it. `uid` is captured by value because
// the steps outlive this call.
std::vector<Step> maintenanceSteps(const QString& uid) {
  std::vector<Step> steps;
  steps.push_back({withService<MaintenanceScheduleEngine>(
                       QStringLiteral("today_sessions"),
                       [uid](MaintenanceScheduleEngine& engine) {
                         QElapsedTimer timer;
                         timer.start();
                         const QDateTime now = QDateTime::currentDateTime();
                         return continueWith(engine.generateSessionsForRange(now, endOfTomorrow(now)),
                                             [uid, timer](std::exception_ptr error) {
                                               // continueWith does not pass the first error on by
                                               // itself; without this return the failure would
                                               // count as success and runNextStep would log
                                               // nothing.
                                               if (error) return failedFuture(error);
                                               logLine(QStringLiteral("[TODAY_SESSIONS] materialization uid=") + uid +
                                                       QStringLiteral(" durationMs=") + elapsedMsText(timer));
                                               return readyFuture();
                                             });
                       }),
                   QStringLiteral("Recurring session materialization failed at startup: ")});
  steps.push_back({[] { return waitBeforeDeferredMaintenance(); }, QString()});
  steps.push_back({withService<MaintenanceScheduleDstRepair>(
                       QStringLiteral("schedule_dst_repair"),
                       [](MaintenanceScheduleDstRepair& repair) {
                         return thenValue(repair.repair(), [](const DstRepairCounts& c) {
                           // Silent when all counts are zero. With retired=0, moved=2 and kept=1
                           // the line ends in "retired=0 moved=2 protected=1".
                           if (c.retired > 0 || c.moved > 0 || c.kept > 0) {
                             logLine(QStringLiteral("[SCHEDULE_DST_REPAIR] retired=") + QString::number(c.retired) +
                                     QStringLiteral(" moved=") + QString::number(c.moved) +
                                     QStringLiteral(" protected=") + QString::number(c.kept));
                           }
                         });
                       }),
                   QStringLiteral("Schedule DST repair failed at startup: ")});
  // Not waited for: runs alongside the steps after it.
  steps.push_back({[uid] {
                     // An engine failure is logged inside materializeRollingHorizon; this step's
                     // own text covers only what that function itself throws.
                     materializeRollingHorizon(uid);
                     return readyFuture();
                   },
                   QStringLiteral("Rolling horizon materialization failed: ")});
  steps.push_back({withService<MaintenanceScheduleEngine>(
                       QStringLiteral("orphan_private_schedule_repair"),
                       [](MaintenanceScheduleEngine& engine) { return engine.repairOrphanPrivateSchedules(); }),
                   QStringLiteral("Orphan private schedule repair failed at startup: ")});
  steps.push_back({withService<MaintenanceSessionCycleStartDateRepair>(
                       QStringLiteral("session_cycle_start_date_repair"),
                       [](MaintenanceSessionCycleStartDateRepair& r) { return r.repair(); }),
                   QStringLiteral("Session-cycle start-date repair failed at startup: ")});
  steps.push_back({withService<MaintenanceSessionCycleZeroPriceRepair>(
                       QStringLiteral("session_cycle_zero_price_repair"),
                       [](MaintenanceSessionCycleZeroPriceRepair& r) { return r.repair(); }),
                   QStringLiteral("Session-cycle zero-price repair failed at startup: ")});
  steps.push_back({withService<MaintenanceSessionCycleGroupRecount>(
                       QStringLiteral("session_cycle_group_recount"),
                       [](MaintenanceSessionCycleGroupRecount& r) { return r.runOnce(); }),
                   QStringLiteral("Session-cycle group recount failed at startup: ")});
  steps.push_back({withService<MaintenanceFinanceResetRepair>(
                       QStringLiteral("finance_reset_repair"),
                       [](MaintenanceFinanceResetRepair& r) { return r.repairLegacyResets(); }),
                   QStringLiteral("Legacy Financial Reset repair failed at startup: ")});
  steps.push_back({withService<MaintenanceGroupTransferDuesRepair>(
                       QStringLiteral("group_transfer_dues_repair"),
                       [](MaintenanceGroupTransferDuesRepair& r) {
                         return thenValue(r.runOnce(), [](const std::optional<GroupTransferDuesRepairCounts>& c) {
                           if (!c) return;
                           logLine(QStringLiteral("Group transfer dues repair: scanned=") + QString::number(c->scanned) +
                                   QStringLiteral(" preserved=") + QString::number(c->preserved) +
                                   QStringLiteral(" cancelled=") + QString::number(c->cancelled) +
                                   QStringLiteral(" flagged=") + QString::number(c->flagged) +
                                   QStringLiteral(" ambiguous=") + QString::number(c->ambiguous));
                         });
                       }),
                   QStringLiteral("Group transfer dues repair failed at startup: ")});
  steps.push_back({[] { return releaseDuesAfterDepartures(); },
                   QStringLiteral("Departure dues release failed at startup: ")});
  steps.push_back({withService<MaintenancePrivateEnrollmentDuesLeakRepair>(
                       QStringLiteral("private_enrollment_dues_leak_repair"),
                       [](MaintenancePrivateEnrollmentDuesLeakRepair& r) {
                         return thenValue(r.runOnce(),
                                          [](const std::optional<PrivateEnrollmentDuesLeakRepairCounts>& c) {
                                            if (!c) return;
                                            logLine(QStringLiteral("Private enrollment dues leak repair: scanned=") +
                                                    QString::number(c->scanned) + QStringLiteral(" cancelled=") +
                                                    QString::number(c->cancelled) + QStringLiteral(" flagged=") +
                                                    QString::number(c->flagged));
                                          });
                       }),
                   QStringLiteral("Private enrollment dues leak repair failed at startup: ")});
  steps.push_back({withService<MaintenanceNotificationEngine>(QStringLiteral("notification_engine"),
                                                              [](MaintenanceNotificationEngine& e) { return e.init(); }),
                   QStringLiteral("NotificationEngine init failed: ")});
  // The false keeps the error's own text out of the log; only the fixed sentence is written.
  steps.push_back({withService<MaintenanceRemotePush>(QStringLiteral("remote_push"),
                                                      [](MaintenanceRemotePush& p) { return p.start(); }),
                   QStringLiteral("Remote push initialization failed."), false});
  steps.push_back({withService<MaintenanceParentPortalSync>(
                       QStringLiteral("parent_portal_retry"),
                       [](MaintenanceParentPortalSync& p) { return p.retryUnsyncedLinks(); }),
                   QStringLiteral("Parent portal unsynced-link retry failed: ")});
  // Comes last, so the backup check starts after the awaited repairs have finished or failed. The
  // rolling horizon may still be under way.
  steps.push_back({withService<MaintenanceLocalBackup>(QStringLiteral("automatic_local_backup"),
                                                       [](MaintenanceLocalBackup& b) { return b.checkAndRunAutoBackup(); }),
                   QStringLiteral("Automatic local backup failed: ")});
  return steps;
}

/// The maintenance run of one account; never fails.
QFuture<void> runAuthenticatedWorkspaceServices(const QString& uid) {
  // The run outlives this function because the callback of the step in progress holds the
  // shared_ptr. The first step already starts inside this call, before the future is returned.
  auto run = std::make_shared<Run>();
  run->uid = uid;
  run->steps = maintenanceSteps(uid);
  run->promise = std::make_shared<QPromise<void>>();
  run->promise->start();
  const QFuture<void> future = run->promise->future();
  runNextStep(run);
  return future;
}

// The membership is confirmed once per account scope, so that a member who
// was paused or removed since the last run stops writing and pushing.
void resolveWorkspaceOnce() {
  if (!state().liveAccountUid) return;
  try {
    if (auto* session = optionalService<WorkspaceSessionService>()) session->resolveOnce();
  } catch (...) {
    logLine(QStringLiteral("Workspace resolution failed to start: ") + errorText(std::current_exception()));
  }
}

// Does nothing while this account has an entry in state().maintenance. The entry is removed in a
// callback, so a run that has just finished still holds off a new one until the event loop has
// handled that callback.
void startMaintenanceIfIdle() {
  auto& s = state();
  if (!s.liveAccountUid) return;
  const QString uid = *s.liveAccountUid;
  // One run per account: a run left over from another account never blocks this one.
  if (accountMaintenanceRun(uid)) return;
  const quint64 id = s.nextRunId++;
  const QFuture<void> future = runAuthenticatedWorkspaceServices(uid);
  s.maintenance.push_back({id, uid, future});
  whenFinished(future, [id](const QFuture<void>&) {
    auto& runs = state().maintenance;
    // Found by id, since positions in the vector shift as runs of other accounts come and go.
    runs.erase(std::remove_if(runs.begin(), runs.end(), [id](const auto& r) { return r.id == id; }), runs.end());
  });
}

}  // namespace

// The last millisecond of tomorrow in local time: for Monday 15:00 it goes two days on, takes the
// start of Wednesday and steps back 1 ms to Tuesday 23:59:59.999. Going by calendar days instead
// of adding 48 hours keeps the result at a day's end when the clocks change in between.
QDateTime endOfTomorrow(const QDateTime& now) {
  return now.toLocalTime().date().addDays(2).startOfDay().addMSecs(-1);
}

// Best effort: reads the teacher synchronously and copies the id to the settings. The future it
// gives is already finished and holds no error, also when there is no teacher or something throws,
// so the caller may ignore the error argument.
QFuture<void> syncTeacherIdFromDb() {
  try {
    AppDatabase& database = sl().get<AppDatabase>();
    QSettings& settings = sl().get<QSettings>();
    const std::optional<TeacherData> teacher = database.teacherDao().getTeacher();
    logLine(QStringLiteral("[DB] database ") + database.uid() + QStringLiteral(" opened"));
    if (teacher) settings.setValue(QStringLiteral("teacher_id"), teacher->id);
  } catch (...) {
    // The key keeps its previous value.
  }
  return readyFuture();
}

// Goes in a fixed order: baseline mark, device id, teacher id, lifecycle watch, workspace
// resolution, maintenance. A device id failure ends the sequence there and fails the result, while
// the steps around it log or swallow their errors. The future finishes once maintenance has been
// started, not when its steps are done; accountMaintenanceRun gives the future for that.
QFuture<void> startAuthenticatedWorkspaceServices() {
  try {
    if (auto* backup = optionalService<MaintenanceCloudBackup>()) {
      backup->markCloudBaselineResolved();
    } else {
      logSkipped(QStringLiteral("cloud_baseline"));
    }
  } catch (...) {
    logLine(QStringLiteral("Cloud baseline resolution failed: ") + errorText(std::current_exception()));
  }
  // The one failure that ends this call.
  const QFuture<void> deviceId = startGuarded([] {
    auto* identity = optionalService<MaintenanceDeviceIdentity>();
    if (identity == nullptr) {
      logSkipped(QStringLiteral("device_id"));
      return readyFuture();
    }
    // Only success matters here: the empty callback drops the value and thenValue keeps the error.
    return thenValue(identity->getOrCreateDeviceId(), [](const QString&) {});
  });
  return continueWith(deviceId, [](std::exception_ptr error) {
    if (error) return failedFuture(error);
    return continueWith(syncTeacherIdFromDb(), [](std::exception_ptr) {
      try {
        if (auto* backup = optionalService<MaintenanceCloudBackup>()) {
          backup->startLifecycleWatch();
        } else {
          logSkipped(QStringLiteral("cloud_lifecycle_watch"));
        }
      } catch (...) {
        logLine(QStringLiteral("Cloud backup lifecycle watch failed: ") + errorText(std::current_exception()));
      }
      resolveWorkspaceOnce();
      startMaintenanceIfIdle();
      return readyFuture();
    });
  });
}

// Lets a run that waits at the gate go on before its timer fires; does nothing when no gate is
// stored. The local shared_ptr keeps the gate alive should the state drop it meanwhile.
void releaseDeferredMaintenance() {
  if (auto gate = state().deferredGate) gate->release();
}

// The future of this account's registered run, or nullopt. startMaintenanceIfIdle asks here before
// it adds an entry, so it adds no second one for the same uid and the first match is enough.
std::optional<QFuture<void>> accountMaintenanceRun(const QString& uid) {
  for (const auto& run : state().maintenance) {
    if (run.uid == uid) return run.future;
  }
  return std::nullopt;
}

}  // namespace quorvi
