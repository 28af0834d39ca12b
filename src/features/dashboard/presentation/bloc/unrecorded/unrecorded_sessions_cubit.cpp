#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"

namespace quorvi {

UnrecordedSessionsState UnrecordedSessionsState::copyWith(std::optional<Failure> newError,
                                                          std::optional<Failure> newRefreshError,
                                                          bool clearError) const {
  UnrecordedSessionsState next = *this;
  if (newError) next.error = std::move(newError);
  else if (clearError) next.error.reset();
  if (newRefreshError) next.refreshError = std::move(newRefreshError);
  return next;
}

UnrecordedSessionsCubit::UnrecordedSessionsCubit(Dependencies deps)
    : SafeEmitMixin<Cubit<UnrecordedSessionsState>>(UnrecordedSessionsState{}), deps_(std::move(deps)) {}

UnrecordedSessionsCubit::~UnrecordedSessionsCubit() = default;

void UnrecordedSessionsCubit::start() { started_ = true; }
void UnrecordedSessionsCubit::refresh() {}
void UnrecordedSessionsCubit::close() { SafeEmitMixin<Cubit<UnrecordedSessionsState>>::close(); }
void UnrecordedSessionsCubit::onResult(const Result<std::vector<Session>>&) {}
void UnrecordedSessionsCubit::scheduleRecheck() {}

}  // namespace quorvi
