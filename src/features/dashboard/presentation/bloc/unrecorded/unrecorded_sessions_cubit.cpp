/*
 * Publishes the list of unrecorded lessons from two sources, a watched query and a delay that is
 * armed again after each check, both ending in onResult. start opens both, once; before it, only a
 * call to refresh brings a result. close and the destructor cancel both, and the closed checks
 * stop a callback that still gets through.
 */
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"

#include "core/usecases/usecase.h"
#include "features/sessions/domain/session_use_cases.h"

namespace quorvi {

UnrecordedSessionsState UnrecordedSessionsState::copyWith(std::optional<Failure> newError,
                                                          std::optional<Failure> newRefreshError,
                                                          bool clearError) const {
  UnrecordedSessionsState next = *this;
  if (newError) {
    next.error = std::move(newError);
  } else if (clearError) {
    next.error.reset();
  }
  if (newRefreshError) next.refreshError = std::move(newRefreshError);
  return next;
}

UnrecordedSessionsCubit::UnrecordedSessionsCubit(Dependencies deps)
    : SafeEmitMixin<Cubit<UnrecordedSessionsState>>(UnrecordedSessionsState{}), deps_(std::move(deps)) {
  if (!deps_.delay) deps_.delay = qtDelayScheduler();
}

UnrecordedSessionsCubit::~UnrecordedSessionsCubit() {
  recheckTimer_.cancel();
  subscription_.cancel();
}

void UnrecordedSessionsCubit::start() {
  if (started_ || isClosed()) return;
  started_ = true;
  if (deps_.watchUnrecordedSessions) {
    subscription_ = deps_.watchUnrecordedSessions->call().listen(
        [this](const Result<std::vector<Session>>& result) { onResult(result); });
  }
  scheduleRecheck();
}

void UnrecordedSessionsCubit::scheduleRecheck() {
  if (isClosed()) return;
  recheckScheduled_ = true;
  // One delay at a time, re-armed after each check: a periodic timer.
  recheckTimer_ = deps_.delay(recheckInterval, [this] {
    // This delay is used up; the flag rises again only when scheduleRecheck arms the next one,
    // which it does not on a closed holder.
    recheckScheduled_ = false;
    if (isClosed()) return;
    refresh();
    scheduleRecheck();
  });
}

void UnrecordedSessionsCubit::refresh() {
  if (isClosed() || !deps_.getUnrecordedPastSessions) return;
  const Result<std::vector<Session>> result = deps_.getUnrecordedPastSessions->call(NoParams{});
  if (isClosed()) return;
  onResult(result);
}

void UnrecordedSessionsCubit::close() {
  recheckTimer_.cancel();
  recheckScheduled_ = false;
  subscription_.cancel();
  SafeEmitMixin<Cubit<UnrecordedSessionsState>>::close();
}

void UnrecordedSessionsCubit::onResult(const Result<std::vector<Session>>& result) {
  if (isClosed()) return;
  if (result.has_value()) {
    // Starting from an empty state drops error and refreshError together; copyWith could not do
    // this, as it has no way to clear refreshError.
    UnrecordedSessionsState next;
    next.sessions = *result;
    emit(std::move(next));
    return;
  }
  if (state().sessions) {
    // The older list stays and the failure goes to refreshError; clearError is true so that the
    // two errors are not set together.
    UnrecordedSessionsState next = state().copyWith(std::nullopt, result.error(), true);
    emit(std::move(next));
  } else {
    emit(state().copyWith(result.error()));
  }
}

}  // namespace quorvi
