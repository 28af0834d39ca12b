/*
 * Works out from a lesson's end when it starts and stops counting as unrecorded, and how far back
 * a search must reach.
 */
#include "features/sessions/domain/unrecorded_session_policy.h"

#include "core/utils/session_time_window.h"

namespace quorvi {

// A lesson from 10:00 to 11:00 becomes eligible at 11:15.
QDateTime UnrecordedSessionPolicy::eligibleAt(const Session& session) {
  return SessionTimeWindow::fromSession(session).end().addSecs(kGraceSeconds);
}

bool UnrecordedSessionPolicy::shouldNotify(const Session& session, const QDateTime& now) {
  if (session.status != SessionStatus::kScheduled) return false;
  const QDateTime from = eligibleAt(session);
  if (now < from) return false;
  return now <= from.addSecs(kNotificationWindowSeconds);
}

QDateTime UnrecordedSessionPolicy::candidateWindowStart(const QDateTime& now) {
  // The three spans add up to 346500 seconds, 4 days and 15 minutes: at Friday 12:00 the search
  // starts at Monday 11:45.
  return now.addSecs(-(kNotificationWindowSeconds + kGraceSeconds + kExtraLookBackSeconds));
}

}  // namespace quorvi
