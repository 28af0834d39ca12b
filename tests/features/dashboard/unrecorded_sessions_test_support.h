#pragma once

// Unrecorded lessons over the real lesson repository, with the minute
// checks driven by the test and the clock set by it.
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"
#include "features/sessions/domain/session_use_cases.h"

#include "manual_delays.h"
#include "sessions_test_support.h"

#include <memory>

namespace quorvi::testing {

class UnrecordedSessionsFixture : public SessionsFixture {
protected:
  std::shared_ptr<UnrecordedSessionsCubit> makeUnrecorded() {
    return std::make_shared<UnrecordedSessionsCubit>(UnrecordedSessionsCubit::Dependencies{
        .watchUnrecordedSessions = std::make_shared<WatchUnrecordedSessions>(*repository),
        .getUnrecordedPastSessions = std::make_shared<GetUnrecordedPastSessions>(*repository),
        .delay = delays.scheduler()});
  }
  /// The next minute check, run at `when`.
  void checkAt(const QDateTime& when) {
    clock.set(when);
    delays.advance(UnrecordedSessionsCubit::recheckInterval.count());
  }
  /// The ids listed, or "none" before the first result.
  static QStringList listed(const UnrecordedSessionsCubit& cubit) {
    if (!cubit.state().sessions) return {QStringLiteral("none")};
    QStringList ids;
    for (const Session& s : *cubit.state().sessions) ids << s.id;
    return ids;
  }

  ManualDelays delays;
};

}  // namespace quorvi::testing
