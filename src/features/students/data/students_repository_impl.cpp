/*
 * Guards access to stored students and sets off what must follow a change. Each write asks the
 * session for permission first, then runs inside guardRepository, and marks the backup and
 * requests a sync only after the data source has returned. Reads without permission give an empty
 * result, not a failure. Services that may be left unregistered are logged and passed over, while
 * a deletion insists on those that keep its parts together. Bulk adding also starts the group's
 * cycle and monthly dues for the students that were really inserted.
 */
#include "features/students/data/students_repository_impl.h"

#include "core/database/daos/student_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/database/services/entity_purge_service.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/failures.h"
#include "core/error/repository_guard.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/schedule/domain/services/schedule_session_service.h"
#include "features/students/data/student_local_data_source.h"
#include "features/students/domain/workspace_student_sync_service.h"
#include "core/access/permission_service.h"
#include "core/access/workspace_permission.h"
#include "core/access/workspace_session_service.h"

#include <QDate>
#include <QDebug>

#include <exception>
#include <stdexcept>

namespace quorvi {

namespace {

/// A step left out because its service is not registered (yet).
void logStudentsStepSkipped(const char* step, const QString& id) {
  qDebug().noquote().nospace() << "[Students] event=step_skipped reason=not_registered step=" << step << " id=" << id;
}

// Working with first days lets months be compared directly and stepped with addMonths without a
// change of day. An invalid date stays invalid, which the join month check relies on.
QDate studentsFirstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

}  // namespace

StudentsRepositoryImpl::StudentsRepositoryImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}

// Without a session everything is denied, while a session without a membership may read. These two
// cases look alike but have opposite answers.
bool StudentsRepositoryImpl::viewDenied() const {
  if (!deps_.session) return true;
  // Reads follow the membership the session knows now; no membership is a
  // teacher working alone.
  const std::optional<WorkspaceContext> context = deps_.session->currentContext();
  if (!context) return false;
  // Declared outside the choice below because the reference may bind to it and must not outlive
  // it.
  const PermissionService fallback;
  const PermissionService& permissions = deps_.permissions ? *deps_.permissions : fallback;
  return !permissions.can(*context, WorkspacePermission::viewStudents);
}

// An empty result means that the write may go ahead.
std::optional<Failure> StudentsRepositoryImpl::writeRefusal(WorkspacePermission permission) const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(permission);
}

void StudentsRepositoryImpl::markBackupDirty() {
  if (deps_.cloudBackup)
    deps_.cloudBackup->markDirty();
  else
    logStudentsStepSkipped("cloud_backup_mark", QString());
}

void StudentsRepositoryImpl::requestSync() {
  // Nobody waits for the push; the sync reports its own failures.
  if (deps_.sync)
    deps_.sync->syncNow();
  else
    logStudentsStepSkipped("students_sync", QString());
}

Result<std::vector<Student>> StudentsRepositoryImpl::getAllStudents() {
  return guardRepository<std::vector<Student>>(
      FailureKind::Database, QStringLiteral("فشل في جلب الطلاب: "), [&]() -> std::vector<Student> {
        if (viewDenied()) return {};
        std::vector<StudentModel> models = deps_.dataSource->getAllStudents();
        std::vector<Student> students;
        students.reserve(models.size());
        // The cast picks the Student part of the model, so its contents are moved into the list
        // instead of copied. The models are not used afterwards.
        for (StudentModel& model : models) students.push_back(std::move(static_cast<Student&>(model)));
        return students;
      });
}

// The right to view is settled when the function is made, not when it runs, so a later change of
// membership does not alter its answer. It captures only that answer and not this object, and
// takes its database from the caller, so it does not depend on the repository still existing.
std::function<Result<std::vector<Student>>(DatabaseConnection&)> StudentsRepositoryImpl::allStudentsReadElsewhere() {
  const bool denied = viewDenied();
  return [denied](DatabaseConnection& db) -> Result<std::vector<Student>> {
    return guardRepository<std::vector<Student>>(
        FailureKind::Database, QStringLiteral("فشل في جلب الطلاب: "), [&]() -> std::vector<Student> {
          if (denied) return {};
          // Reads only: the source's session and user are for its writes.
          StudentLocalDataSourceImpl source(StudentLocalDataSourceImpl::Dependencies{.dao = &db.dao<StudentDao>()});
          std::vector<StudentModel> models = source.getAllStudents();
          std::vector<Student> students;
          students.reserve(models.size());
          for (StudentModel& model : models) students.push_back(std::move(static_cast<Student&>(model)));
          return students;
        });
  };
}

std::function<Result<std::optional<Student>>(DatabaseConnection&)> StudentsRepositoryImpl::studentReadElsewhere(
    const QString& studentId) {
  const bool denied = viewDenied();
  // The id is captured by value, because the reference passed in may be gone by the time the
  // function runs.
  return [denied, studentId](DatabaseConnection& db) -> Result<std::optional<Student>> {
    return guardRepository<std::optional<Student>>(
        FailureKind::Database, QStringLiteral("فشل في جلب الطالب: "), [&]() -> std::optional<Student> {
          // A denied read looks the same to the caller as an id that is not stored.
          if (denied) return std::nullopt;
          StudentLocalDataSourceImpl source(StudentLocalDataSourceImpl::Dependencies{.dao = &db.dao<StudentDao>()});
          std::optional<StudentModel> model = source.getStudent(studentId);
          if (!model) return std::nullopt;
          return std::move(static_cast<Student&>(*model));
        });
  };
}

Result<Unit> StudentsRepositoryImpl::addStudent(const Student& student) {
  if (const std::optional<Failure> refusal = writeRefusal(WorkspacePermission::createStudents))
    return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, QStringLiteral("فشل في إضافة الطالب: "), [&] {
    // The write comes first: if it throws, neither the backup mark nor the sync request is
    // reached.
    deps_.dataSource->addStudent(student);
    markBackupDirty();
    requestSync();
    return Unit{};
  });
}

Result<Unit> StudentsRepositoryImpl::updateStudent(const Student& student) {
  if (const std::optional<Failure> refusal = writeRefusal(WorkspacePermission::editStudents))
    return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, QStringLiteral("فشل في تحديث الطالب: "), [&] {
    // A student that is not stored is an error, never a silent success.
    if (!deps_.dataSource->updateStudent(student)) throw std::runtime_error("no student with this id");
    markBackupDirty();
    requestSync();
    if (deps_.parentPortal)
      deps_.parentPortal->notifyStudent(student.id);
    else
      logStudentsStepSkipped("parent_portal_notify", student.id);
    return Unit{};
  });
}

// Unlike the backup or the sync, the three services checked here cannot be passed over: without
// them the student would be marked deleted while its schedules or other records stayed behind.
Result<Unit> StudentsRepositoryImpl::deleteStudent(const QString& studentId) {
  if (const std::optional<Failure> refusal = writeRefusal(WorkspacePermission::deleteStudents))
    return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, QStringLiteral("فشل في حذف الطالب: "), [&] {
    if (!deps_.database || !deps_.schedules || !deps_.purge)
      throw std::logic_error("deleting a student needs the database, the schedule engine and the purge");
    // The tombstone, the retired schedules and the purge commit together: a
    // failure leaves the student visible with everything it owns.
    const QStringList removedLessons = deps_.database->transaction([&] {
      // An unknown id is a failure: nothing to retire, purge or announce.
      if (deps_.dataSource->deleteStudent(studentId) == 0) throw std::runtime_error("no student with this id");
      // The ids of the removed lessons are handed out of the transaction, since their reminders
      // are dealt with only afterwards.
      QStringList removed = deps_.schedules->retireStudentScheduleRows(studentId);
      deps_.purge->purgeStudent(studentId);
      return removed;
    });
    // Done after the commit, because a rollback would bring the lessons back but not their
    // cancelled reminders. The revision is published here for the same reason: it must not
    // announce a deletion that was undone.
    deps_.schedules->cancelLessonReminders(removedLessons);
    if (deps_.revisions)
      deps_.revisions->publish(studentId);
    else
      logStudentsStepSkipped("finance_revision", studentId);
    markBackupDirty();
    requestSync();
    return Unit{};
  });
}

Result<BulkStudentAddResult> StudentsRepositoryImpl::addStudentsBulk(const QString& groupId,
                                                                     const std::vector<Student>& students) {
  if (const std::optional<Failure> refusal = writeRefusal(WorkspacePermission::createStudents))
    return failed<BulkStudentAddResult>(*refusal);
  if (students.empty()) return BulkStudentAddResult{};
  return guardRepository<BulkStudentAddResult>(
      FailureKind::Database, QStringLiteral("فشل في إضافة الطلاب: "), [&] {
        // A student given without an id gets it now, so that its membership,
        // its enrolment date and the follow-ups all name the same row.
        std::vector<Student> withIds = students;
        for (Student& student : withIds)
          if (student.id.isEmpty()) student.id = newUuidV4();
        // With three students given and one failing, added is 2 and failed is 1; the follow-ups
        // then run for those two only. If none is inserted, neither backup nor sync is touched.
        const BulkInsertResult inserted = deps_.dataSource->addStudentsBulk(withIds, groupId);
        if (inserted.added > 0) {
          // Only the rows actually written get their cycle and dues.
          std::vector<Student> added;
          for (const Student& student : withIds)
            if (inserted.insertedIds.contains(student.id)) added.push_back(student);
          // This call keeps its errors to itself, so the students are still reported as added when
          // their cycle or dues could not be prepared.
          applyGroupJoinFollowUps(added, groupId);
          markBackupDirty();
          requestSync();
        }
        // Every student given is attempted, so none is skipped here.
        return BulkStudentAddResult{.added = inserted.added, .skipped = 0, .failed = inserted.failed};
      });
}

// One try block covers all students, so an error ends the follow-ups for those still to come,
// while the rows already inserted stay. Cycle activation runs for every student before the first
// monthly due is made.
void StudentsRepositoryImpl::applyGroupJoinFollowUps(const std::vector<Student>& students, const QString& groupId) {
  try {
    if (deps_.reconciler) {
      for (const Student& student : students)
        (void)deps_.reconciler->activateJoinedGroupMemberIfPlanActive(groupId, student.id);
    } else {
      logStudentsStepSkipped("group_join_cycle_activation", groupId);
    }
    if (!deps_.materializer) {
      logStudentsStepSkipped("group_join_monthly_dues", groupId);
      return;
    }
    const QDate thisMonth = studentsFirstOfMonth(deps_.now().toLocalTime().date());
    for (const Student& student : students) {
      // A student without an enrolment entry for this group gets no monthly dues here.
      const auto enrollment = student.groupEnrollments.constFind(groupId);
      if (enrollment == student.groupEnrollments.cend()) continue;
      const QDate joinMonth = studentsFirstOfMonth(enrollment->enrollmentDate.toLocalTime().date());
      // A join month still ahead has nothing due yet, and an invalid enrolment date gives no month
      // to start from.
      if (!joinMonth.isValid() || joinMonth > thisMonth) continue;
      QDate month =
          enrollment->historicalBillingChoice == HistoricalBillingChoice::fromEnrollmentDate ? joinMonth : thisMonth;
      // Joined in January and added in March, a student billed from the enrolment date gets
      // January, February and March; otherwise the loop runs once, for March.
      for (; month <= thisMonth; month = month.addMonths(1)) {
        (void)deps_.materializer->ensureMonthlyGroupObligations(month.year(), month.month(), groupId, student.id,
                                                                /*recalculateExisting=*/true,
                                                                /*repriceToGroupRate=*/false);
      }
    }
  } catch (const std::exception& e) {
    qDebug().noquote() << QStringLiteral("Bulk add: group join follow-up failed: ") + QString::fromUtf8(e.what());
  } catch (...) {
    // Catches what is not a std::exception, so that nothing thrown here can turn the finished
    // insert into a failure.
    qDebug().noquote() << QStringLiteral("Bulk add: group join follow-up failed: unknown error");
  }
}

}  // namespace quorvi
