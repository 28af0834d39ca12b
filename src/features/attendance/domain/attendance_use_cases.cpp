/*
 * Decides which lesson a scanned student's mark belongs to, and saves homework marks with thrown
 * errors turned into failure values. The loading step hands the lessons and one clock reading to a
 * static classifier that uses neither the repository nor the clock itself. The classifier drops
 * unusable lessons, sorts the rest and walks them once, and its later choices rely on that sort.
 */
#include "features/attendance/domain/attendance_use_cases.h"

#include "core/utils/session_time_window.h"
#include "features/attendance/domain/session_homework_writer.h"

#include <algorithm>
#include <exception>

namespace quorvi {

Result<AttendanceScanResolution> ResolveAttendanceScanUseCase::call(const Student& student) {
  if (student.status != student_values::kActive) return resolve(student, {}, clock_());
  Result<std::vector<AttendanceScanSession>> sessions = repository_.getStudentScanSessions(student);
  if (!sessions) return failed<AttendanceScanResolution>(sessions.error());
  // The clock is read after the load, so a slow database read cannot leave the lessons classified
  // at an outdated moment.
  return resolve(student, *sessions, clock_());
}

AttendanceScanResolution ResolveAttendanceScanUseCase::resolve(const Student& student,
                                                               const std::vector<AttendanceScanSession>& sessions,
                                                               const QDateTime& now) {
  AttendanceScanResolution resolution;
  resolution.student = student;
  // Tested here as well because this function can be called without call(); the list stays empty
  // even if lessons were passed in.
  if (student.status != student_values::kActive) {
    resolution.type = AttendanceScanResolutionType::disabledStudent;
    return resolution;
  }
  for (const AttendanceScanSession& entry : sessions) {
    if (entry.session.status != SessionStatus::kCancelled && entry.session.status != SessionStatus::kPostponed)
      resolution.sessions.push_back(entry);
  }
  // The first upcoming, last ended and next lesson are all picked by position, so they need this
  // order. Lessons with equal starts keep the order they came in.
  std::stable_sort(resolution.sessions.begin(), resolution.sessions.end(),
                   [](const AttendanceScanSession& a, const AttendanceScanSession& b) {
                     return a.session.scheduledAt < b.session.scheduledAt;
                   });

  const QDate today = now.toLocalTime().date();
  // The first instant of today on the local clock (after a spring-forward
  // midnight, the first that exists).
  const QDateTime todayStarts = today.startOfDay();
  // These pointers point into resolution.sessions, which must not change until primary has been
  // copied.
  std::vector<const AttendanceScanSession*> active;
  const AttendanceScanSession* firstUpcoming = nullptr;
  const AttendanceScanSession* lastEnded = nullptr;
  for (const AttendanceScanSession& entry : resolution.sessions) {
    const SessionTimeWindow window = SessionTimeWindow::fromSession(entry.session);
    // Today's lessons, and one begun before midnight that runs into today.
    const QDate day = entry.session.scheduledAt.toLocalTime().date();
    // A window from 23:30 yesterday to 00:30 today stays in; one ending at exactly 00:00 is left
    // out.
    if (day != today && !(day < today && window.end() > todayStarts)) continue;
    switch (window.statusAt(now)) {
      case SessionLiveStatus::active: active.push_back(&entry); break;
      case SessionLiveStatus::upcoming:
        if (!firstUpcoming) firstUpcoming = &entry;
        break;
      // Overwritten on each hit, so the latest start wins, not the latest end: of 09:00-12:00 and
      // 10:00-11:00, both over, the second is kept.
      default: lastEnded = &entry; break;
    }
  }
  if (active.size() == 1) {
    resolution.type = AttendanceScanResolutionType::activeSession;
    resolution.primary = *active.front();
  } else if (active.size() > 1) {
    // primary stays empty here, because the choice between the lessons is left to the caller.
    resolution.type = AttendanceScanResolutionType::multipleActiveSessions;
  } else if (firstUpcoming) {
    resolution.type = AttendanceScanResolutionType::upcomingToday;
    resolution.primary = *firstUpcoming;
  } else if (lastEnded) {
    resolution.type = AttendanceScanResolutionType::endedToday;
    resolution.primary = *lastEnded;
  } else {
    resolution.type = AttendanceScanResolutionType::noSessionToday;
    for (const AttendanceScanSession& entry : resolution.sessions) {
      if (entry.session.scheduledAt > now) {
        resolution.next = entry;
        break;
      }
    }
  }
  return resolution;
}

Result<Unit> RecordSessionHomeworkUseCase::call(const QString& sessionId, const QString& studentId,
                                                HomeworkStatus status) {
  // The writer reports errors by throwing while callers expect a Result, so exceptions stop here.
  try {
    writer_.saveHomeworkStatus(sessionId, status, studentId);
    return Unit{};
  } catch (const std::exception& e) {
    return failed<Unit>(DatabaseFailure(QStringLiteral("Failed to save homework status: ") + QString::fromUtf8(e.what())));
  } catch (const Failure& f) {
    return failed<Unit>(DatabaseFailure(QStringLiteral("Failed to save homework status: ") + f.message()));
  } catch (...) {
    return failed<Unit>(DatabaseFailure(QStringLiteral("Failed to save homework status: unknown error")));
  }
}

}  // namespace quorvi
