/*
 * Saves a student together with the weekly private lesson times and what follows from them. save
 * checks rights, drafts and conflicts, takes a snapshot of the stored row, then writes the student
 * and reconciles the schedules in one transaction; lessons, cycle round and group dues follow
 * after the commit. Those follow-ups decide what to redo by comparing the new student with the
 * snapshot, so it must be read before the write. If one of them throws, the snapshot stays in
 * committedRetries_ for the next attempt. load supplies the drafts whose ids save later matches
 * against the stored schedules.
 */
#include "features/students/data/student_schedule_setup_repository_impl.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/database_connection.h"
#include "core/di/account_maintenance_services.h"
#include "core/error/failures.h"
#include "core/error/repository_guard.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/private_billing_model_timeline.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/domain/services/private_schedule_draft_validator.h"
#include "features/schedule/domain/services/recurring_schedule_writer.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/domain/services/schedule_session_service.h"
#include "features/schedule/domain/services/session_cycle_round_updater.h"
#include "features/students/data/student_local_data_source.h"
#include "features/students/domain/student_schedule_setup_failure.h"
#include "core/access/workspace_permission.h"
#include "core/access/workspace_session_service.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>

#include <stdexcept>

namespace quorvi {

namespace {

// Months are compared and stepped by their first day, since addMonths from a 31st would be cut to
// a shorter month's length. An invalid day gives an invalid date again.
QDate scheduleSetupFirstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

// Whether saving `wanted` over `existing` adds or retires a weekly time (as
// reconcile() does), which needs the right to manage sessions.
bool scheduleSetupChangesSchedules(const std::vector<PrivateScheduleDraft>& wanted,
                                   const std::vector<RecurringScheduleData>& existing) {
  QHash<QString, const PrivateScheduleDraft*> byId;
  for (const PrivateScheduleDraft& draft : wanted)
    if (draft.id) byId.insert(*draft.id, &draft);
  QSet<QString> existingIds;
  for (const RecurringScheduleData& row : existing) {
    existingIds.insert(row.id);
    const PrivateScheduleDraft* draft = byId.value(row.id, nullptr);
    // A stored time counts as changed when no draft has its id or when day, start or length
    // differ: 60 stored minutes against a draft of 90 return true.
    if (!draft || draft->dayOfWeek != row.dayOfWeek || draft->startTime != row.startTime ||
        draft->durationMinutes != row.durationMinutes)
      return true;
  }
  for (const PrivateScheduleDraft& draft : wanted)
    if (!draft.id || !existingIds.contains(*draft.id)) return true;
  return false;
}

}  // namespace

StudentScheduleSetupRepositoryImpl::StudentScheduleSetupRepositoryImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {}

StudentScheduleSetupRepositoryImpl::StoredBeforeSave StudentScheduleSetupRepositoryImpl::readStored(
    const QString& studentId, bool isEditing) {
  StoredBeforeSave stored;
  // Read for a new student too: save compares these days with the enrolment dates to decide
  // whether a group's dues are recalculated. The join time is reduced to its local day because
  // save compares days.
  for (const GroupMemberData& m : deps_.database->dao<StudentDao>().getAllGroupMembers())
    if (m.studentId == studentId && !m.leftAt) stored.openMemberships.insert(m.groupId, m.joinedAt.toLocalTime().date());
  if (!isEditing) return stored;
  if (const std::optional<StudentData> row = deps_.database->dao<StudentDao>().getStudentById(studentId)) {
    stored.existed = true;
    stored.startDate = row->startDate;
    stored.billingAdjustment = row->billingAdjustment;
    stored.discountType = row->discountType;
    stored.discountValue = row->discountValue;
    stored.paymentType = row->paymentType;
    stored.billingConfigEffectiveAt = row->billingConfigEffectiveAt;
    stored.autoRenewSessionCycle = row->autoRenewSessionCycle;
  }
  return stored;
}

std::vector<RecurringScheduleData> StudentScheduleSetupRepositoryImpl::activeSchedules(const QString& studentId) {
  std::vector<RecurringScheduleData> active;
  for (RecurringScheduleData& row : deps_.database->dao<RecurringSchedulesDao>().getSchedulesByStudent(studentId))
    if (row.isActive) active.push_back(std::move(row));
  return active;
}

Result<std::vector<PrivateScheduleDraft>> StudentScheduleSetupRepositoryImpl::load(const QString& studentId) {
  try {
    std::vector<PrivateScheduleDraft> drafts;
    // Each draft carries its row's id. Without it save would take the time for a new one, retire
    // the stored schedule and insert another.
    for (const RecurringScheduleData& row : activeSchedules(studentId))
      drafts.push_back(PrivateScheduleDraft{.id = row.id,
                                            .dayOfWeek = int(row.dayOfWeek),
                                            .startTime = row.startTime,
                                            .durationMinutes = int(row.durationMinutes)});
    return drafts;
  } catch (const std::exception& e) {
    return std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
  }
}

void StudentScheduleSetupRepositoryImpl::checkExternalConflicts(const Student& student,
                                                                const std::vector<PrivateScheduleDraft>& schedules,
                                                                const std::vector<RecurringScheduleData>& existing,
                                                                const QDateTime& now) {
  if (!deps_.conflicts) throw std::logic_error("the conflict check is not registered");
  // The student's own schedules are left out of the comparison; otherwise an unchanged or slightly
  // moved time could clash with the row it comes from.
  QSet<QString> excluded;
  for (const RecurringScheduleData& row : existing) excluded.insert(row.id);
  std::vector<WeeklyScheduleSlot> slots;
  for (const PrivateScheduleDraft& draft : schedules)
    slots.push_back(WeeklyScheduleSlot{draft.dayOfWeek, draft.startTime, draft.durationMinutes});
  // The window ends with the last day of next month: 31 January goes back to 1 January, two months
  // on is 1 March, and one day back is the end of February.
  const QDate lastOfNextMonth = scheduleSetupFirstOfMonth(now.date()).addMonths(2).addDays(-1);
  const QDateTime to(lastOfNextMonth, QTime(23, 59, 59));
  const RecurringConflictCheckResult result =
      deps_.conflicts->check(now, slots, to, student.teacherId, excluded);
  if (result.hasConflicts())
    throw StudentScheduleSetupFailure(StudentScheduleSetupFailureCode::existingConflict,
                                      result.conflicts.front().counterpartName, result);
}

void StudentScheduleSetupRepositoryImpl::insertSchedule(const Student& student, const PrivateScheduleDraft& draft,
                                                        const QDateTime& now) {
  auto row = RecurringSchedulesCompanion::insert(student.teacherId, draft.dayOfWeek, draft.startTime,
                                                 now.date().startOfDay());
  row.durationMinutes = qint64(draft.durationMinutes);
  row.studentId = std::optional(student.id);
  row.groupId = std::optional<QString>();
  // Subject, price and currency are copied from the student being saved. reconcile does not touch
  // the row of an unchanged time, so that row keeps the values it was created with.
  row.subjectId = student.subjectId;
  row.sessionPrice = student.sessionPrice;
  row.currency = student.currency;
  (void)deps_.writes->insertSchedule(std::move(row));
}

// Example: A is stored as Monday 17:00 and B as Wednesday 17:00; the drafts are A on Monday 18:00
// and one without an id on Friday. A is retired and inserted anew at 18:00, B is retired, and
// Friday is inserted. An empty draft list retires every schedule in existing.
QStringList StudentScheduleSetupRepositoryImpl::reconcile(const Student& student,
                                                         const std::vector<PrivateScheduleDraft>& schedules,
                                                         const std::vector<RecurringScheduleData>& existing,
                                                         const QDateTime& now) {
  QHash<QString, const PrivateScheduleDraft*> byId;
  for (const PrivateScheduleDraft& draft : schedules)
    if (draft.id) byId.insert(*draft.id, &draft);
  QSet<QString> existingIds;
  QStringList removedLessons;
  for (const RecurringScheduleData& row : existing) {
    existingIds.insert(row.id);
    const PrivateScheduleDraft* draft = byId.value(row.id, nullptr);
    if (draft && draft->dayOfWeek == row.dayOfWeek && draft->startTime == row.startTime &&
        draft->durationMinutes == row.durationMinutes)
      continue;
    (void)deps_.writes->retire(row.id, now);
    removedLessons << deps_.database->dao<SessionDao>().deleteFutureUncompletedSessionsForSchedule(row.id, now);
    // An edited time never changes a schedule in place: the old one ends now.
    if (draft) insertSchedule(student, *draft, now);
  }
  // Edited times were inserted above. This adds the drafts without an id and those whose id
  // matches no active schedule, such as one retired since the form was loaded.
  for (const PrivateScheduleDraft& draft : schedules)
    if (!draft.id || !existingIds.contains(*draft.id)) insertSchedule(student, draft, now);
  return removedLessons;
}

// After the commit, a returned failure no longer means that nothing was written: the student and
// the schedules stand, and saving the same student again runs the follow-ups once more.
Result<Unit> StudentScheduleSetupRepositoryImpl::save(bool confirmedConflictOverride, bool isEditing,
                                                      const std::vector<PrivateScheduleDraft>& schedules,
                                                      const Student& given) {
  if (!deps_.session) return std::unexpected(WorkspacePermissionFailure::instance());
  if (const std::optional<Failure> refusal = deps_.session->writeRefusal(
          isEditing ? WorkspacePermission::editStudents : WorkspacePermission::createStudents))
    return std::unexpected(*refusal);
  try {
    // The conflict check is not asked for here, since a confirmed override does without it.
    if (!deps_.database || !deps_.students || !deps_.writes || !deps_.engine)
      throw std::logic_error("the schedule set-up needs the database, the students, the schedule writes and engine");
    // Read once, so that the conflict window, the retirements and the billing months share one
    // instant even if the save runs across midnight.
    const QDateTime now = deps_.now();
    const bool individual = given.enrollmentType == student_values::kIndividual;
    // A group-only student keeps no private lesson times.
    const std::vector<PrivateScheduleDraft> effective = individual ? schedules : std::vector<PrivateScheduleDraft>{};
    if (Result<Unit> valid = PrivateScheduleDraftValidator::validate(effective); !valid) return valid;
    // Read anew on a retry as well: new drafts still lack the ids of the rows the first attempt
    // inserted, so those rows are retired and inserted again instead of standing twice.
    const std::vector<RecurringScheduleData> existing = activeSchedules(given.id);
    // Weekly times are sessions' business: refused up front, before any write.
    if (scheduleSetupChangesSchedules(effective, existing))
      if (const std::optional<Failure> refusal = deps_.session->writeRefusal(WorkspacePermission::manageSessions))
        return std::unexpected(*refusal);
    if (!confirmedConflictOverride) checkExternalConflicts(given, effective, existing, now);

    // A retry after a committed write compares against the row as it was
    // before that first write, and writes over the row it made.
    const auto retry = committedRetries_.constFind(given.id);
    const bool retrying = retry != committedRetries_.cend();
    const StoredBeforeSave stored = retrying ? *retry : readStored(given.id, isEditing);
    const bool writeOver = isEditing || retrying;
    // Judged against the snapshot, so a retry still sees the old payment type although the row
    // already holds the new one. A new student has nothing to switch from.
    const bool modelSwitch = individual && stored.existed &&
                             PrivateBillingModelTimeline::isModelSwitch(stored.paymentType, given.paymentType);
    Student student = given;
    // The given effective date is overruled here: a switch gets a new one, and a per-session or
    // monthly plan without a switch keeps the stored one, or none for a new student. Other payment
    // types keep what was given.
    if (modelSwitch)
      student.billingConfigEffectiveAt = PrivateBillingModelTimeline::effectiveFrom(now);
    else if (student.paymentType == student_values::kPerSession || student.paymentType == student_values::kMonthly)
      student.billingConfigEffectiveAt = stored.existed ? stored.billingConfigEffectiveAt : std::nullopt;

    // This month's monthly due must exist before the student leaves the plan.
    if (modelSwitch && stored.paymentType == student_values::kMonthly && deps_.materializer)
      (void)deps_.materializer->ensurePrivateMonthlyObligations(now.date().year(), now.date().month(), student.id);

    deps_.database->transaction([&] {
      // A retry of a new student must update, because the first attempt already inserted its row.
      if (writeOver) {
        if (!deps_.students->updateStudent(student)) throw std::runtime_error("no student with this id");
      } else {
        deps_.students->addStudent(student);
      }
      const QStringList removed = reconcile(student, effective, existing, now);
      // Reminders, backup and portal only hear of what was committed.
      deps_.database->runAfterCommit([this, removed, isEditing, id = student.id] {
        if (deps_.reminders)
          for (const QString& lesson : removed) deps_.reminders->cancel(lesson);
        if (deps_.cloudBackup) deps_.cloudBackup->markDirty();
        if (isEditing && deps_.parentPortal) deps_.parentPortal->notifyStudent(id);
      });
    });

    // Recorded once the write stands and before the first follow-up, so that a throw below leaves
    // the entry in place. It is held in memory only and is lost with this object.
    committedRetries_.insert(student.id, stored);

    deps_.engine->generateSessionsForMonth();
    if (modelSwitch) (void)deps_.engine->applyPrivateBillingModelFrom(student.id, *student.billingConfigEffectiveAt);
    if (deps_.rounds) deps_.rounds->onSettingsSaved(stored.autoRenewSessionCycle, std::nullopt, student.id);

    if (deps_.materializer) {
      const QDate thisMonth = scheduleSetupFirstOfMonth(now.date());
      for (auto it = student.groupEnrollments.cbegin(); it != student.groupEnrollments.cend(); ++it) {
        const QDate joinMonth = scheduleSetupFirstOfMonth(it->enrollmentDate.toLocalTime().date());
        if (!joinMonth.isValid() || joinMonth > thisMonth) continue;
        const auto before = stored.openMemberships.constFind(it.key());
        // Existing dues are recalculated only for a membership that is new or whose joining day
        // moved. The end check comes first because an end iterator must not be read.
        const bool recalculate =
            before == stored.openMemberships.cend() || *before != it->enrollmentDate.toLocalTime().date();
        // Enrolled on 10 March and saved in May, the loop covers March, April and May when billing
        // runs from the enrolment date, otherwise only May.
        QDate month = it->historicalBillingChoice == HistoricalBillingChoice::fromEnrollmentDate ? joinMonth : thisMonth;
        for (; month <= thisMonth; month = month.addMonths(1))
          (void)deps_.materializer->ensureMonthlyGroupObligations(month.year(), month.month(), it.key(), student.id,
                                                                  recalculate, /*repriceToGroupRate=*/false);
      }
      const std::optional<QDateTime> previousStart = stored.existed ? stored.startDate : std::nullopt;
      // Local days are compared, so a different time on the same day changes nothing. A start date
      // set for the first time is passed as its own previous date.
      if (student.startDate &&
          !(previousStart && previousStart->toLocalTime().date() == student.startDate->toLocalTime().date()))
        deps_.materializer->reconcilePrivateBillingStartChange(*student.startDate,
                                                               previousStart.value_or(*student.startDate), student.id);
      // A new student always gets here, and so does a retry of one, since existed is false in its
      // snapshot.
      if (!stored.existed || stored.billingAdjustment != student.billingAdjustment ||
          stored.discountType != student.discountType || stored.discountValue != student.discountValue)
        (void)deps_.materializer->reapplyBillingAdjustment(student.id);
    }
    committedRetries_.remove(student.id);
    return Unit{};
  } catch (const Failure& failure) {
    return std::unexpected(failure);
  } catch (const RecurringScheduleWritePermissionDenied&) {
    // Rights that changed during the save: still a refusal, not a fault.
    return std::unexpected(WorkspacePermissionFailure::instance());
  } catch (const std::exception& e) {
    // Also takes in the errors thrown above, so an unregistered service or an unknown student
    // reaches the caller as a database failure with that text.
    return std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
  }
}

// For two groups the query holds IN (?,?) and the arguments are the student followed by both ids;
// the student comes first because its mark does. The ids are bound, not written into the SQL.
// Without groups the answer is false and no query runs.
Result<bool> StudentScheduleSetupRepositoryImpl::hasBillingHistoryForMemberships(const QString& studentId,
                                                                                 const QSet<QString>& groupIds) {
  if (groupIds.isEmpty()) return false;
  try {
    QStringList marks;
    SqlArgs args{studentId};
    for (const QString& id : groupIds) {
      marks << QStringLiteral("?");
      args.emplace_back(id);
    }
    const QString sql = QStringLiteral("SELECT 1 FROM billing_obligations WHERE student_id = ? AND is_deleted = 0 "
                                       "AND group_id IN (%1) LIMIT 1")
                            .arg(marks.join(QLatin1Char(',')));
    return deps_.database->scalar(sql, args).has_value();
  } catch (const std::exception& e) {
    return std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
  }
}

}  // namespace quorvi
