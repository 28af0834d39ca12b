/*
 * Translates between Student objects and the rows of the data-access object. Reads attach
 * memberships to student rows in memory. Saves first settle the billing start and build the row,
 * then ask the session for permission, and only then call the data-access object, so the check
 * sits as close to the write as it can. A refusal leaves as a thrown Failure, while the results of
 * the writes come back as return values.
 */
#include "features/students/data/student_local_data_source.h"

#include "core/error/failures.h"
#include "core/utils/calendar_date.h"
#include "core/access/workspace_permission.h"
#include "core/access/workspace_session_service.h"

#include <QHash>

namespace quorvi {

namespace {

/// Group id to enrolment start, for the groups that have an enrolment.
JoinMoments studentJoinMomentsByGroup(const Student& student) {
  JoinMoments moments;
  for (auto it = student.groupEnrollments.cbegin(); it != student.groupEnrollments.cend(); ++it)
    moments.insert(it.key(), it.value().enrollmentDate);
  return moments;
}

/// Throws the permission failure when the session refuses the write now.
void ensureStudentWriteAllowed(const WorkspaceSessionService* session, WorkspacePermission permission) {
  if (!session) return;
  // Throwing skips the data-access call that follows in each writer, so a refused write changes
  // nothing.
  if (const std::optional<Failure> refusal = session->writeRefusal(permission)) throw *refusal;
}

}  // namespace

StudentLocalDataSourceImpl::StudentLocalDataSourceImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}

std::optional<QString> StudentLocalDataSourceImpl::userId() const {
  // A callback that was not set reads the same as nobody being signed in.
  return deps_.currentUserId ? deps_.currentUserId() : std::nullopt;
}

// Asked for only by the two inserting methods; updateStudent() hands no workspace on. An inactive
// context counts as having none.
std::optional<QString> StudentLocalDataSourceImpl::workspaceIdForNewRecord() const {
  if (!deps_.session) return std::nullopt;
  const std::optional<WorkspaceContext> context = deps_.session->currentContext();
  // No workspace is stored as NULL, never as an empty text.
  if (!context || !context->isActive() || context->workspaceId.isEmpty()) return std::nullopt;
  return context->workspaceId;
}

Student StudentLocalDataSourceImpl::withInitialEffectiveAt(const Student& student, const QDateTime& now) {
  if (student.paymentType != student_values::kSpecificSessions || student.billingConfigEffectiveAt) return student;
  return copyWith(student, {.billingConfigEffectiveAt = std::optional<QDateTime>(now)});
}

std::vector<StudentModel> StudentLocalDataSourceImpl::getAllStudents() {
  const std::vector<StudentData> rows = deps_.dao->getAllStudents();
  const std::vector<GroupMemberData> memberships = deps_.dao->getAllGroupMembers();
  // Two reads serve the whole list. The memberships are sorted by student once, so each row then
  // needs a lookup instead of a query of its own.
  QHash<QString, QStringList> groupIdsByStudent;
  QHash<QString, QMap<QString, GroupEnrollment>> enrollmentsByStudent;
  for (const GroupMemberData& m : memberships) {
    groupIdsByStudent[m.studentId] << m.groupId;
    // The billing choice is fixed to reportsOnly here and is not taken from the membership row.
    enrollmentsByStudent[m.studentId].insert(
        m.groupId, GroupEnrollment{.groupId = m.groupId,
                                   .enrollmentDate = m.joinedAt,
                                   .historicalBillingChoice = HistoricalBillingChoice::reportsOnly});
  }
  std::vector<StudentModel> students;
  students.reserve(rows.size());
  // A student without memberships gets an empty list and map from value(), and so stays in the
  // result.
  for (const StudentData& row : rows)
    students.push_back(StudentModel::fromDrift(row, groupIdsByStudent.value(row.id), enrollmentsByStudent.value(row.id)));
  return students;
}

std::optional<StudentModel> StudentLocalDataSourceImpl::getStudent(const QString& studentId) {
  const std::optional<StudentData> row = deps_.dao->getStudentById(studentId);
  // The lookup can return a soft-deleted row, so the flag is tested here, before any membership is
  // read.
  if (!row || row->isDeleted) return std::nullopt;
  QStringList groupIds;
  QMap<QString, GroupEnrollment> enrollments;
  for (const GroupMemberData& m : deps_.dao->getOpenMembershipsOfStudent(studentId)) {
    groupIds << m.groupId;
    enrollments.insert(m.groupId, GroupEnrollment{.groupId = m.groupId,
                                                  .enrollmentDate = m.joinedAt,
                                                  .historicalBillingChoice = HistoricalBillingChoice::reportsOnly});
  }
  return StudentModel::fromDrift(*row, groupIds, enrollments);
}

void StudentLocalDataSourceImpl::addStudent(const Student& student) {
  const StudentModel model(withInitialEffectiveAt(student, deps_.now()));
  const StudentsCompanion row = model.toDrift(deps_.now());
  ensureStudentWriteAllowed(deps_.session, WorkspacePermission::createStudents);
  deps_.dao->insertStudent(row, userId(), model.groupIds, studentJoinMomentsByGroup(model), workspaceIdForNewRecord());
}

bool StudentLocalDataSourceImpl::updateStudent(const Student& student) {
  // One reading of the clock serves both a restarted plan and the row, so the two cannot differ.
  const QDateTime now = deps_.now();
  std::optional<QDateTime> effectiveAt = student.billingConfigEffectiveAt;
  // A start date supplied by the caller is kept as it is, and other payment types may go without
  // one. Only a per-session student lacking a date needs the stored row for comparison.
  if (student.paymentType == student_values::kSpecificSessions && !effectiveAt) {
    // An unchanged cycle plan keeps counting from its stored start.
    const std::optional<StudentData> stored = deps_.dao->getStudentById(student.id);
    // Type, price, cycle length and collection timing must all match. A stored plan of 8 sessions
    // saved again with 8 and the same price keeps its start; saved with 12 it starts anew. A
    // student without a cycle length matches only a row that has none.
    const bool samePlan = stored && stored->paymentType == student.paymentType &&
                          stored->sessionPrice == student.sessionPrice &&
                          (student.sessionsPerBillingCycle
                               ? stored->sessionsPerBillingCycle == qint64(*student.sessionsPerBillingCycle)
                               : !stored->sessionsPerBillingCycle) &&
                          // An older row without a timing word reads as its default.
                          StudentModel::resolveSessionCycleCollectionTiming(stored->sessionCycleCollectionTiming,
                                                                            stored->paymentType) ==
                              student.sessionCycleCollectionTiming;
    // Without a stored row samePlan is false, so the row is not read and the plan starts now.
    effectiveAt = samePlan ? stored->billingConfigEffectiveAt : std::optional<QDateTime>(now);
  }
  const StudentModel model(copyWith(student, {.billingConfigEffectiveAt = effectiveAt}));
  const StudentsCompanion row = model.toDrift(now);
  ensureStudentWriteAllowed(deps_.session, WorkspacePermission::editStudents);
  return deps_.dao->updateStudent(row, userId(), model.groupIds, studentJoinMomentsByGroup(model));
}

qint64 StudentLocalDataSourceImpl::deleteStudent(const QString& studentId) {
  // Since a refusal throws, a returned 0 means that no row changed, not that the delete was
  // denied.
  ensureStudentWriteAllowed(deps_.session, WorkspacePermission::deleteStudents);
  return deps_.dao->deleteStudentById(studentId, userId());
}

BulkInsertResult StudentLocalDataSourceImpl::addStudentsBulk(const std::vector<Student>& students,
                                                             const QString& groupId) {
  // Read once, so every student of the batch carries the same moment.
  const QDateTime now = deps_.now();
  std::vector<StudentsCompanion> rows;
  rows.reserve(students.size());
  JoinMoments joinedAtByStudent;
  for (const Student& student : students) {
    rows.push_back(StudentModel(withInitialEffectiveAt(student, now)).toDrift(now));
    // Only the enrolment in the target group counts. A student without one, or with an invalid
    // date, gets no entry in the map. addStudent() differs in passing the full time on.
    const auto enrollment = student.groupEnrollments.constFind(groupId);
    if (enrollment != student.groupEnrollments.cend() && enrollment->enrollmentDate.isValid()) {
      // The calendar day of the enrolment; its time is dropped.
      joinedAtByStudent.insert(student.id, CalendarDate::dateOnly(enrollment->enrollmentDate));
    }
  }
  // One check stands for the whole batch, and a refusal throws before the first student is
  // written.
  ensureStudentWriteAllowed(deps_.session, WorkspacePermission::createStudents);
  const BulkInsertResult result =
      deps_.dao->bulkInsertStudentsWithGroup(rows, groupId, userId(), joinedAtByStudent, workspaceIdForNewRecord());
  return result;
}

}  // namespace quorvi
