/*
 * Serves lessons from the local data source, and follows each write with the side effects that
 * depend on it. Reads run inside guardRepository or a result stream, turn rows into Session values
 * through SessionModel, and report errors as failures. Writes check permission first, then store
 * the row locally, and end by queuing it in the outbox and asking for a sync. Update paths read
 * the row before and after the write, so that the queued change can name just the fields that
 * differ. Optional collaborators are null-checked when used, and a missing one costs a step, not
 * the write.
 */
#include "features/sessions/data/sessions_repository_impl.h"

#include "core/database/daos/session_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/async_support.h"
#include "core/error/failures.h"
#include "core/error/repository_guard.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/sessions/data/session_local_data_source.h"
#include "features/sessions/data/session_model.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "features/sessions/domain/unrecorded_session_policy.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace quorvi {

namespace {

// The same text that SessionWorkspaceAdapter::targetTable() returns; change the two together.
const QString kLessonsOutboxTarget = QStringLiteral("sessions");
// Arabic lead-ins handed to guardRepository. Each ends in a colon and a space so that the error
// text can follow directly.
const QString kLessonsOfDayPrefix = QStringLiteral("فشل في جلب حصص اليوم: ");
const QString kLessonByIdPrefix = QStringLiteral("فشل في جلب الحصة: ");
const QString kLessonsOfStudentPrefix = QStringLiteral("فشل في جلب حصص الطالب: ");
const QString kLessonAddPrefix = QStringLiteral("فشل في إضافة الحصة: ");
const QString kLessonUpdatePrefix = QStringLiteral("فشل في تحديث الحصة: ");
const QString kLessonStatusPrefix = QStringLiteral("فشل في تحديث حالة الحصة: ");
const QString kUnrecordedLessonsPrefix = QStringLiteral("فشل في جلب الحصص غير المسجلة: ");

std::vector<Session> lessonsOfRows(const std::vector<SessionData>& rows) {
  std::vector<Session> lessons;
  lessons.reserve(rows.size());
  for (const SessionData& row : rows) lessons.push_back(SessionModel::fromDrift(row));
  return lessons;
}

// Stable, so lessons with the same start keep the order in which they were collected. In
// getSessionsByStudent that puts an individual lesson before a group lesson at the same time.
void sortLessonsByStart(std::vector<Session>& lessons) {
  std::stable_sort(lessons.begin(), lessons.end(),
                   [](const Session& a, const Session& b) { return a.scheduledAt < b.scheduledAt; });
}

/// The rows the unrecorded rule selects at `now`, earliest first.
std::vector<Session> unrecordedLessonsAt(const std::vector<SessionData>& rows, const QDateTime& now) {
  std::vector<Session> lessons;
  for (const SessionData& row : rows) {
    // Converted before the test because the policy judges a Session, not a stored row. The single
    // now passed in applies to the whole list, so two rows are never judged at different times.
    Session lesson = SessionModel::fromDrift(row);
    if (UnrecordedSessionPolicy::shouldNotify(lesson, now)) lessons.push_back(std::move(lesson));
  }
  sortLessonsByStart(lessons);
  return lessons;
}

// Folds a null and an empty workspace id into nullopt, so callers have one form of "no workspace"
// to pass to the outbox.
std::optional<QString> lessonWorkspaceIdOf(const SessionData& row) {
  if (!row.workspaceId || row.workspaceId->isEmpty()) return std::nullopt;
  return row.workspaceId;
}

// Writes one key=value line, for example "[Sessions] event=step_skipped reason=not_registered
// step=reminders id=abc". The id is empty for steps that concern no single lesson.
void logLessonStepSkipped(const char* step, const QString& id) {
  qDebug().noquote().nospace() << "[Sessions] event=step_skipped reason=not_registered step=" << step << " id=" << id;
}

/// A query stream turned into results: each emission converted by
/// `convert`; the first error delivers one failure with its text and ends
/// the stream for this listener.
template <class Convert>
Subscription listenAsLessonResults(const QueryStream<std::vector<SessionData>>& rows,
                                   const ResultStream<std::vector<Session>>::Sink& sink, Convert convert) {
  // Shared by both callbacks and the cancel function, since each may run after this function has
  // returned. Once true, nothing more reaches the sink.
  auto ended = std::make_shared<bool>(false);
  Subscription inner = rows.listen(
      [sink, ended, convert](const std::vector<SessionData>& data) {
        if (*ended) return;
        sink(convert(data));
      },
      [sink, ended](const std::exception_ptr& error) {
        if (*ended) return;
        *ended = true;
        // The flag is set before this call, so rows that arrive while the sink handles the failure
        // are dropped.
        sink(failed<std::vector<Session>>(DatabaseFailure(errorText(error))));
      });
  // The inner subscription lives on in the cancel function returned below. Cancelling raises the
  // flag before it cancels the query, so an emission already on its way is ignored.
  auto holder = std::make_shared<Subscription>(std::move(inner));
  return Subscription([holder, ended] {
    *ended = true;
    holder->cancel();
  });
}

}  // namespace

// Covers a caller that passes an empty clock explicitly, which replaces the default from the
// struct. The methods below can then call now without checking it.
SessionsRepositoryImpl::SessionsRepositoryImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
}

// An empty result means the write may go on. Without a session object there is nothing to ask, so
// the write is refused.
std::optional<Failure> SessionsRepositoryImpl::permissionRefusal(WorkspacePermission needed) const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(needed);
}

// A new lesson gets a workspace id only from an active context whose id is not empty. Otherwise it
// is stored and queued with no workspace.
std::optional<QString> SessionsRepositoryImpl::workspaceIdForNewRecord() const {
  if (!deps_.session) return std::nullopt;
  const std::optional<WorkspaceContext> context = deps_.session->currentContext();
  if (!context || !context->isActive() || context->workspaceId.isEmpty()) return std::nullopt;
  return context->workspaceId;
}

Result<std::vector<Session>> SessionsRepositoryImpl::getSessionsByDate(const QDateTime& date) {
  return guardRepository<std::vector<Session>>(FailureKind::Database, kLessonsOfDayPrefix,
                                               [&] { return lessonsOfRows(deps_.local->getSessionsByDate(date)); });
}

ResultStream<std::vector<Session>> SessionsRepositoryImpl::watchSessionsByDate(const QDateTime& date) {
  // The stream captures the data source and the date, not this, so it does not depend on the
  // repository's lifetime. The data source must outlive every listener.
  SessionLocalDataSource* local = deps_.local;
  return ResultStream<std::vector<Session>>([local, date](const ResultStream<std::vector<Session>>::Sink& sink) {
    try {
      return listenAsLessonResults(local->watchSessionsByDate(date), sink, [](const std::vector<SessionData>& rows) {
        return Result<std::vector<Session>>(lessonsOfRows(rows));
      });
    } catch (...) {
      // Covers a query that cannot even be started: the listener gets one failure and an empty
      // subscription, instead of an exception out of listen.
      sink(failed<std::vector<Session>>(DatabaseFailure(errorText(std::current_exception()))));
      return Subscription();
    }
  });
}

Result<std::optional<Session>> SessionsRepositoryImpl::getSessionById(const QString& id) {
  return guardRepository<std::optional<Session>>(FailureKind::Database, kLessonByIdPrefix,
                                                 [&]() -> std::optional<Session> {
                                                   const std::optional<SessionData> row =
                                                       deps_.local->getSessionById(id);
                                                   // An unknown id is a successful result holding no
                                                   // lesson, not a failure, so callers must check both
                                                   // levels.
                                                   if (!row) return std::nullopt;
                                                   return Session(SessionModel::fromDrift(*row));
                                                 });
}

// The two flags are independent, and with both false the result is an empty list. The optional
// bounds go unchanged to the data source.
Result<std::vector<Session>> SessionsRepositoryImpl::getSessionsByStudent(const QString& studentId,
                                                                          bool includeIndividualSessions,
                                                                          bool includeGroupSessions,
                                                                          const std::optional<QDateTime>& from,
                                                                          const std::optional<QDateTime>& to) {
  return guardRepository<std::vector<Session>>(FailureKind::Database, kLessonsOfStudentPrefix, [&] {
    std::vector<Session> lessons;
    if (includeIndividualSessions) {
      for (Session& s : lessonsOfRows(deps_.local->getSessionsByStudentId(studentId, from, to)))
        lessons.push_back(std::move(s));
    }
    if (includeGroupSessions) {
      for (Session& s : lessonsOfRows(deps_.local->getGroupSessionsForStudent(studentId, from, to)))
        lessons.push_back(std::move(s));
    }
    // Each source fills its own block, so the joined list needs sorting. Individual lessons at
    // 10:00 and 16:00 followed by a group lesson at 12:00 come out as 10:00, 12:00, 16:00.
    sortLessonsByStart(lessons);
    return lessons;
  });
}

Result<std::vector<Session>> SessionsRepositoryImpl::getScheduledGroupSessionsWithoutAttendance(
    const QString& studentId, const QDateTime& from, const QDateTime& to) {
  return guardRepository<std::vector<Session>>(FailureKind::Database, kLessonsOfStudentPrefix, [&] {
    return lessonsOfRows(deps_.local->getScheduledGroupSessionsWithoutAttendance(studentId, from, to));
  });
}

void SessionsRepositoryImpl::applyPendingSwitchBilling(const QString& sessionId) {
  // The return value is dropped on purpose, as addSession has no use for it. An exception would
  // still travel up to the guard there.
  if (deps_.dues)
    (void)deps_.dues->applyPendingSwitchBilling(sessionId);
  else
    logLessonStepSkipped("pending_switch_billing", sessionId);
}

void SessionsRepositoryImpl::reconcileDues(const QString& sessionId) {
  if (deps_.dues)
    deps_.dues->reconcileSession(sessionId, false);
  else
    logLessonStepSkipped("reconcile_dues", sessionId);
}

void SessionsRepositoryImpl::markBackupDirty() {
  if (deps_.cloudBackup)
    deps_.cloudBackup->markDirty();
  else
    logLessonStepSkipped("cloud_backup_mark", QString());
}

void SessionsRepositoryImpl::reconcileReminders(const Session& session) {
  if (deps_.notifications)
    deps_.notifications->reconcile(session);
  else
    logLessonStepSkipped("reminders", session.id);
}

// Notifies for the student when there is one and for the group otherwise, never for both. Ids that
// are blank after trimming count as absent: student "  " with group "g1" notifies g1.
void SessionsRepositoryImpl::notifyPortalForSession(const std::optional<QString>& groupId,
                                                    const std::optional<QString>& studentId) {
  const bool hasStudent = studentId && !studentId->trimmed().isEmpty();
  const bool hasGroup = groupId && !groupId->trimmed().isEmpty();
  // Tested before the portal, so a lesson with no usable owner leaves no skipped-step line.
  if (!hasStudent && !hasGroup) return;
  if (!deps_.parentPortal) {
    logLessonStepSkipped("parent_portal", hasStudent ? *studentId : *groupId);
    return;
  }
  if (hasStudent)
    deps_.parentPortal->notifyStudent(*studentId);
  else
    deps_.parentPortal->notifyGroup(*groupId);
}

std::optional<QStringList> SessionsRepositoryImpl::changedFields(const std::optional<SessionData>& before,
                                                                 const SessionData& after) {
  // Without the sync service the whole record is queued.
  if (!deps_.sync) return std::nullopt;
  // A null before, as for a row that could not be read, is passed on; the service then answers
  // nullopt, which queues the whole record.
  return deps_.sync->sessionChangedFields(before, after);
}

void SessionsRepositoryImpl::enqueueSessionSync(const QString& recordId, const std::optional<QString>& workspaceId,
                                                const std::optional<QStringList>& fields) {
  // Queued before the sync is requested, so that the run started below can find this change.
  deps_.outbox->enqueue(recordId, kLessonsOutboxTarget, workspaceId, fields);
  // Nobody waits for the push; the sync reports its own failures.
  if (deps_.sync) deps_.sync->syncNow();
}

Result<Unit> SessionsRepositoryImpl::addSession(const Session& input) {
  if (const std::optional<Failure> refusal = permissionRefusal(WorkspacePermission::manageSessions))
    return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, kLessonAddPrefix, [&] {
    // Works on a copy because the input is const and may need an id. The result carries no id, so
    // a caller that needs to know it must set it beforehand.
    Session session = input;
    if (session.id.isEmpty()) session.id = newUuidV4();
    // Taken once and used for both the stored row and the outbox entry, which keeps the two in the
    // same workspace even if the context changes in between.
    const std::optional<QString> workspaceId = workspaceIdForNewRecord();
    const std::optional<QString> modifiedBy =
        deps_.currentUserId ? std::optional<QString>(deps_.currentUserId()) : std::nullopt;
    deps_.local->addSession(session, workspaceId, modifiedBy);

    applyPendingSwitchBilling(session.id);
    markBackupDirty();
    reconcileReminders(session);
    notifyPortalForSession(session.groupId, session.studentId);
    // A new lesson has no earlier version to compare with, so no field list is given and the whole
    // record is queued.
    enqueueSessionSync(session.id, workspaceId, std::nullopt);
    return Unit{};
  });
}

Result<Unit> SessionsRepositoryImpl::updateSession(const Session& session) {
  if (const std::optional<Failure> refusal = permissionRefusal(WorkspacePermission::manageSessions))
    return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, kLessonUpdatePrefix, [&]() -> Result<Unit> {
    // Must be read before the write: it proves that the lesson exists, decides whether the
    // attendance right is needed, and is the old side of the field comparison.
    const std::optional<SessionData> before = deps_.local->getSessionById(session.id);
    // Thrown inside the guard, so the caller gets a failure with the update prefix and nothing has
    // been written.
    if (!before) throw std::runtime_error(("Session not found: " + session.id).toStdString());
    // An edit that records the outcome needs the attendance right too.
    const bool recordsOutcome =
        session.status != before->status ||
        (session.performanceScore ? std::optional<qint64>(*session.performanceScore) : std::nullopt) !=
            before->performanceScore;
    // Editing only the notes passes with manageSessions alone, while changing the score from 8 to
    // 9 or clearing it also needs manageAttendance. This second check comes before the write, so a
    // refused edit leaves the row untouched.
    if (recordsOutcome) {
      if (const std::optional<Failure> refusal = permissionRefusal(WorkspacePermission::manageAttendance))
        return failed<Unit>(*refusal);
    }

    deps_.local->updateSession(session);
    reconcileDues(session.id);
    markBackupDirty();
    reconcileReminders(session);
    notifyPortalForSession(session.groupId, session.studentId);
    // Read again so that the comparison uses the row as stored, not the caller's object. If it
    // cannot be found, the change is queued without a workspace or field list.
    const std::optional<SessionData> after = deps_.local->getSessionById(session.id);
    if (after)
      enqueueSessionSync(session.id, lessonWorkspaceIdOf(*after), changedFields(before, *after));
    else
      enqueueSessionSync(session.id, std::nullopt, std::nullopt);
    return Unit{};
  });
}

Result<Unit> SessionsRepositoryImpl::updateSessionStatus(const QString& sessionId, const QString& status,
                                                         const std::optional<int>& performanceScore,
                                                         const std::optional<QString>& notes,
                                                         const std::optional<bool>& isHomeworkDone) {
  // Recording an outcome needs only the attendance right; manageSessions is not asked for here,
  // unlike in updateSession.
  if (const std::optional<Failure> refusal = permissionRefusal(WorkspacePermission::manageAttendance))
    return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, kLessonStatusPrefix, [&] {
    const std::optional<SessionData> before = deps_.local->getSessionById(sessionId);
    // A score or notes argument that is not given leaves its field in the extras at the default.
    // The homework flag is handed over as it came, null included.
    SessionStatusExtras extras;
    if (performanceScore) extras.performanceScore = std::optional<qint64>(*performanceScore);
    if (notes) extras.notes = notes;
    extras.isHomeworkDone = isHomeworkDone;
    deps_.local->updateSessionStatus(sessionId, status, extras);
    markBackupDirty();

    // The caller passes only an id, so owner, workspace and reminder data come from the stored
    // row. When no row is found these steps are skipped and the call still succeeds.
    if (const std::optional<SessionData> after = deps_.local->getSessionById(sessionId)) {
      reconcileDues(sessionId);
      reconcileReminders(SessionModel::fromDrift(*after));
      notifyPortalForSession(after->groupId, after->studentId);
      enqueueSessionSync(sessionId, lessonWorkspaceIdOf(*after), changedFields(before, *after));
    }
    return Unit{};
  });
}

Result<std::vector<Session>> SessionsRepositoryImpl::getUnrecordedPastSessions() {
  return guardRepository<std::vector<Session>>(FailureKind::Database, kUnrecordedLessonsPrefix, [&] {
    // Read once, so the candidate window and the rule applied to its rows share the same moment.
    const QDateTime now = deps_.now();
    return unrecordedLessonsAt(
        deps_.local->getUnrecordedSessionCandidates(now, UnrecordedSessionPolicy::candidateWindowStart(now)), now);
  });
}

ResultStream<std::vector<Session>> SessionsRepositoryImpl::watchUnrecordedSessions() {
  SessionLocalDataSource* local = deps_.local;
  // Copied so that the stream can keep reading the time without holding the repository.
  std::function<QDateTime()> clock = deps_.now;
  return ResultStream<std::vector<Session>>([local, clock](const ResultStream<std::vector<Session>>::Sink& sink) {
    try {
      // The range is fixed when listened to; the rule runs at each emission's time.
      const QDateTime listenedAt = clock();
      // With listening begun at 09:00 and an emission at 11:00, the query still uses the 09:00
      // window while the rule judges by 11:00. Time passing alone triggers nothing here: the rule
      // runs again only when the query emits.
      return listenAsLessonResults(
          local->watchUnrecordedSessionCandidates(listenedAt, UnrecordedSessionPolicy::candidateWindowStart(listenedAt)),
          sink, [clock](const std::vector<SessionData>& rows) {
            return Result<std::vector<Session>>(unrecordedLessonsAt(rows, clock()));
          });
    } catch (...) {
      sink(failed<std::vector<Session>>(DatabaseFailure(errorText(std::current_exception()))));
      return Subscription();
    }
  });
}

}  // namespace quorvi
