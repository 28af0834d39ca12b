/*
 * Loads session cycle histories for a group or for one source of a student, and activates new
 * cycles. Each load remembers itself as the last one, moves the state to loading and ends in
 * loaded or failure. Both activations go through one shared routine that blocks overlapping runs,
 * supplies the activation time and, on success, repeats the last load so that the view shows the
 * new cycle.
 */
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"

#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/finance/domain/usecases/activate_private_session_cycle.h"
#include "features/finance/domain/usecases/get_group_session_cycle_history.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"

#include <QDebug>

#include <exception>

namespace quorvi {

SessionCycleCubit::SessionCycleCubit(std::shared_ptr<GetGroupSessionCycleHistory> groupHistory,
                                     std::shared_ptr<GetStudentSessionCycleHistory> studentHistory,
                                     std::shared_ptr<ActivateGroupSessionCycle> activateGroup,
                                     std::shared_ptr<ActivatePrivateSessionCycle> activatePrivate,
                                     std::function<QDateTime()> clock)
    : SafeEmitMixin(SessionCycleViewState{}),
      groupHistory_(std::move(groupHistory)),
      studentHistory_(std::move(studentHistory)),
      activateGroup_(std::move(activateGroup)),
      activatePrivate_(std::move(activatePrivate)),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }) {}

SessionCycleCubit::~SessionCycleCubit() = default;

void SessionCycleCubit::loadGroup(const QString& groupId) {
  // Stored before the call, so refresh can also retry a load that failed. The id is captured by
  // value because the closure outlives this call.
  lastLoad_ = [this, groupId] { loadGroup(groupId); };
  emit(state().copyWith({.status = SessionCycleViewStatus::loading}));
  auto history = groupHistory_->call(groupId);
  if (!history) {
    emit(state().copyWith({.status = SessionCycleViewStatus::failure}));
    return;
  }
  std::vector<SessionCycleSummary> current;
  for (const auto& summary : *history)
    if (summary.isCurrent) current.push_back(summary);
  // The summaries hold the current cycles only, while the arrears are worked out from the whole
  // history, past cycles included.
  emit(state().copyWith({.status = SessionCycleViewStatus::loaded,
                         .summaries = std::move(current),
                         .arrearsByStudent = calculator_.byStudent(*history)}));
}

void SessionCycleCubit::loadSource(const QString& sourceId, const QString& studentId) {
  lastLoad_ = [this, sourceId, studentId] { loadSource(sourceId, studentId); };
  emit(state().copyWith({.status = SessionCycleViewStatus::loading}));
  auto history = studentHistory_->call(studentId);
  if (!history) {
    emit(state().copyWith({.status = SessionCycleViewStatus::failure}));
    return;
  }
  // The history covers all of the student's sources, so it is narrowed to the requested one before
  // the arrears are computed.
  std::vector<SessionCycleSummary> ofSource;
  for (const auto& summary : *history)
    if (summary.sourceId == sourceId) ofSource.push_back(summary);
  SessionCycleArrearsSnapshot snapshot = calculator_.forSeries(studentId, sourceId, ofSource);
  std::vector<SessionCycleSummary> current;
  // The current cycle is copied out before the snapshot is moved into the map below; the order
  // matters. Without a current cycle the list stays empty, and the state is still loaded.
  if (snapshot.current) current.push_back(*snapshot.current);
  QHash<QString, SessionCycleArrearsSnapshot> byStudent;
  byStudent.insert(studentId, std::move(snapshot));
  emit(state().copyWith({.status = SessionCycleViewStatus::loaded,
                         .summaries = std::move(current),
                         .arrearsByStudent = std::move(byStudent)}));
}

void SessionCycleCubit::refresh() {
  if (!lastLoad_ || isClosed()) return;
  // A copy: the load replaces the stored operation while it runs.
  const auto load = lastLoad_;
  load();
}

bool SessionCycleCubit::activateGroup(const QString& groupId) {
  return activate([this, groupId](const QDateTime& at) {
    return activateGroup_->call({.groupId = groupId, .activatedAt = at}).has_value();
  });
}

bool SessionCycleCubit::activatePrivate(const QString& studentId) {
  return activate([this, studentId](const QDateTime& at) {
    return activatePrivate_->call({.studentId = studentId, .activatedAt = at}).has_value();
  });
}

bool SessionCycleCubit::activate(const std::function<bool(const QDateTime&)>& run) {
  // The flag turns away a second activation started while one is running, for instance from a
  // listener reacting to an emitted state.
  if (state().isActivating || isClosed()) return false;
  emit(state().copyWith({.isActivating = true}));
  bool activated = false;
  try {
    activated = run(clock_());
    // Does nothing when no load has run yet. A reload that ends in the failure status leaves the
    // result true, because the activation itself went through.
    if (activated) refresh();
  } catch (const std::exception& e) {
    qWarning().noquote() << "[SessionCycle] activation failed:" << e.what();
    activated = false;
  } catch (...) {
    qWarning().noquote() << "[SessionCycle] activation failed";
    activated = false;
  }
  // Covers both a refused activation and a caught exception, setting the failure status and
  // lowering the flag in one emission.
  if (!activated) emit(state().copyWith({.status = SessionCycleViewStatus::failure, .isActivating = false}));
  // Lowers the flag after a successful run, since the loads do not touch it. After a failure it is
  // normally down already, so no second state is emitted.
  if (!isClosed() && state().isActivating) emit(state().copyWith({.isActivating = false}));
  return activated;
}

}  // namespace quorvi
