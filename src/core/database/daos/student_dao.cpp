/*
 * Keeps students together with their group memberships and the outbox entries that announce
 * changes to the workspace. Inserting, updating and deleting each run in one transaction that
 * covers the student row, its outbox entry and any membership changes. A membership is ended by
 * setting left_at, not by removing the row, so a student can have several rows for one group. Rows
 * pulled from remote take a separate path that queues nothing.
 */
#include "core/database/daos/student_dao.h"

#include "core/database/daos/departure_release.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_exceptions.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/database/sql_lists.h"

#include <QSet>

namespace quorvi {
namespace {

// An invalid QDateTime stands for "no wish", and callers test isValid() for it. The key is a group
// id for a single student, but a student id in the bulk import.
QDateTime wishedMoment(const JoinMoments& moments, const QString& key) {
  const auto it = moments.constFind(key);
  return it == moments.constEnd() ? QDateTime() : *it;
}

}  // namespace

std::vector<StudentData> StudentDao::getAllStudents() {
  return db().select(StudentsTable::instance(), "SELECT * FROM students WHERE is_deleted = 0");
}

// Finds deleted students too, unlike getAllStudents.
std::optional<StudentData> StudentDao::getStudentById(const QString& id) {
  return db().selectFirst(StudentsTable::instance(), "SELECT * FROM students WHERE id = ?", {id});
}

std::vector<StudentData> StudentDao::getStudentsByIds(const QStringList& ids) {
  // An empty list is answered without a query. Otherwise the result has no promised order, and
  // unknown ids are simply missing from it.
  if (ids.isEmpty()) return {};
  const QString sql = QStringLiteral("SELECT * FROM students WHERE id IN (") + sqlPlaceholders(ids.size()) + u')';
  SqlArgs args;
  appendTextArgs(args, ids);
  return db().select(StudentsTable::instance(), sql, args);
}

// Open memberships only. The student's own deletion state is not looked at, so members who are
// deleted students appear as well.
std::vector<GroupMemberData> StudentDao::getAllGroupMembers() {
  return db().select(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE left_at IS NULL");
}

std::vector<GroupMemberData> StudentDao::getOpenMembershipsOfStudent(const QString& studentId) {
  return db().select(GroupMembersTable::instance(),
                     "SELECT * FROM group_members WHERE student_id = ? AND left_at IS NULL ORDER BY rowid", {studentId});
}

// Call it inside the transaction that changes the student, so that the change and its outbox entry
// are stored together or not at all.
void StudentDao::enqueueWorkspaceSync(const QString& studentId, const std::optional<QString>& workspaceId) {
  db().dao<WorkspaceOutboxDao>().enqueue(studentId, QStringLiteral("students"), workspaceId);
}

void StudentDao::insertMembership(const QString& groupId, const QString& studentId, const QDateTime& joinedAt) {
  GroupMembersCompanion member;
  member.groupId = groupId;
  member.studentId = studentId;
  // Without a valid moment the column is left absent and the table's own default applies.
  if (joinedAt.isValid()) member.joinedAt = joinedAt;
  db().insert(GroupMembersTable::instance(), member);
}

// Opens no transaction itself; both callers do. The student row goes in first, because the
// memberships and the outbox entry refer to its id.
void StudentDao::insertStamped(StudentsCompanion student, const std::optional<QString>& userId,
                               const std::optional<QString>& workspaceId, const QStringList& groupIds,
                               const JoinMoments& joinedAtByGroup) {
  // The workspace and user arguments replace whatever the companion carries in these two columns.
  student.workspaceId = workspaceId;
  student.lastModifiedByUserId = userId;
  // The id is chosen here rather than by the column default, so that the
  // memberships and the outbox row can name it.
  if (!student.id.present()) student.id = newUuidV4();
  const QString id = student.id.value();
  db().insert(StudentsTable::instance(), student);
  for (const QString& groupId : groupIds) insertMembership(groupId, id, wishedMoment(joinedAtByGroup, groupId));
  enqueueWorkspaceSync(id, workspaceId);
}

void StudentDao::insertStudent(const StudentsCompanion& student, const std::optional<QString>& userId,
                               const QStringList& groupIds, const JoinMoments& joinedAtByGroup,
                               const std::optional<QString>& workspaceId) {
  db().transaction([&] { insertStamped(student, userId, workspaceId, groupIds, joinedAtByGroup); });
}

// `groupIds` is the complete wanted set, not an addition: an empty list ends all open memberships
// of the student.
bool StudentDao::updateStudent(const StudentsCompanion& student, const std::optional<QString>& userId,
                               const QStringList& groupIds, const JoinMoments& joinedAtByGroup) {
  const auto& table = StudentsTable::instance();
  if (!student.id.present()) {
    throw InvalidDataException(QStringLiteral("A student update needs the student's id."));
  }
  return db().transaction([&] {
    const QString id = student.id.value();
    const auto existing = getStudentById(id);
    StudentsCompanion stamped = student;
    // The stored workspace wins over the caller's, so an edit cannot move a student to another
    // workspace.
    stamped.workspaceId = existing ? existing->workspaceId : std::nullopt;
    stamped.lastModifiedByUserId = userId;
    table.validateIntegrity(stamped, true);
    // Only the present columns are written: creation time, deletion state
    // and round start stay as stored unless the caller gives them.
    stamped.id = Value<QString>();
    // With no row changed it stops here, before an outbox entry or a membership is written for an
    // unknown student.
    if (db().update(table, stamped, "id = ?", {id}) == 0) return false;
    enqueueWorkspaceSync(id, existing ? existing->workspaceId : std::nullopt);
    reconcileMemberships(id, groupIds, joinedAtByGroup);
    return true;
  });
}

// Turns the open memberships into the chosen set in three steps: end those not chosen, correct
// join moments, then open the missing ones. With A and B open and B and C chosen, A is ended, B
// stays and C is added.
void StudentDao::reconcileMemberships(const QString& studentId, const QStringList& groupIds,
                                      const JoinMoments& joinedAtByGroup) {
  // Drops repeated group ids but keeps their order; a repeat would otherwise open the same
  // membership twice.
  QStringList chosen;
  for (const QString& g : groupIds) {
    if (!chosen.contains(g)) chosen << g;
  }
  // All later steps work from this one reading, taken before anything is changed.
  const auto open = db().select(GroupMembersTable::instance(),
                                "SELECT * FROM group_members WHERE student_id = ? AND left_at IS NULL", {studentId});
  const QDateTime now = QDateTime::currentDateTime();

  QStringList leaving;
  QSet<QString> openGroups;
  for (const auto& row : open) {
    openGroups.insert(row.groupId);
    if (!chosen.contains(row.groupId) && !leaving.contains(row.groupId)) leaving << row.groupId;
  }
  if (!leaving.isEmpty()) {
    const QString sql = QStringLiteral(
        "UPDATE group_members SET left_at = ? WHERE student_id = ? AND left_at IS NULL AND group_id IN (") +
                        sqlPlaceholders(leaving.size()) + u')';
    SqlArgs args{now, studentId};
    appendTextArgs(args, leaving);
    db().execute(sql, args);
    auto& release = db().dao<BillingDaoDepartureRelease>();
    // Runs after left_at is written and with the same moment, so the release and the membership
    // agree on when the student left.
    for (const QString& groupId : leaving) (void)release.releaseMonthlyDuesAfterDeparture(groupId, now, studentId);
  }

  for (const auto& row : open) {
    const QDateTime wished = wishedMoment(joinedAtByGroup, row.groupId);
    if (!wished.isValid() || wished == row.joinedAt) continue;
    // The old joined_at is part of the condition because a student who rejoined has several rows
    // for the group, and only this one may change.
    db().execute("UPDATE group_members SET joined_at = ? WHERE group_id = ? AND student_id = ? AND joined_at = ?",
                 {wished, row.groupId, studentId, row.joinedAt});
  }

  for (const QString& groupId : chosen) {
    if (openGroups.contains(groupId)) continue;
    const QDateTime wished = wishedMoment(joinedAtByGroup, groupId);
    insertMembership(groupId, studentId, nextJoinedAt(wished.isValid() ? wished : now, groupId, studentId));
  }
}

// Gives a join moment in whole seconds that lies after all earlier ones of this student in this
// group. If the latest is 10:00:05 and the wish is 10:00:03.700, the candidate 10:00:03 is too
// early and 10:00:06 is returned.
QDateTime StudentDao::nextJoinedAt(const QDateTime& wished, const QString& groupId, const QString& studentId) {
  const QDateTime candidate = QDateTime::fromMSecsSinceEpoch(wished.toMSecsSinceEpoch() / 1000 * 1000);
  const auto latest = db().selectFirst(
      GroupMembersTable::instance(),
      "SELECT * FROM group_members WHERE group_id = ? AND student_id = ? ORDER BY joined_at DESC LIMIT 1",
      {groupId, studentId});
  if (latest && candidate <= latest->joinedAt) return latest->joinedAt.addSecs(1);
  return candidate;
}

// Marks the student as deleted and keeps the row; memberships are not touched here. An unknown id
// gives 0 and queues nothing.
qint64 StudentDao::deleteStudentById(const QString& id, const std::optional<QString>& userId) {
  return db().transaction([&] {
    const auto existing = getStudentById(id);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 changed = db().execute(
        "UPDATE students SET is_deleted = 1, deleted_at = ?, updated_at = ?, is_synced = 0, "
        "last_modified_by_user_id = ? WHERE id = ?",
        {now, now, userId, id});
    if (changed > 0) enqueueWorkspaceSync(id, existing ? existing->workspaceId : std::nullopt);
    return changed;
  });
}

BulkInsertResult StudentDao::bulkInsertStudentsWithGroup(const std::vector<StudentsCompanion>& students,
                                                         const QString& groupId,
                                                         const std::optional<QString>& userId,
                                                         const JoinMoments& joinedAtByStudent,
                                                         const std::optional<QString>& workspaceId) {
  BulkInsertResult result;
  // Each student has a transaction of its own, so one failure does not undo those added before it.
  for (const StudentsCompanion& student : students) {
    try {
      QString id;
      db().transaction([&] {
        StudentsCompanion withId = student;
        // Here an empty id is replaced as well, not just an absent one.
        if (!withId.id.present() || withId.id.value().isEmpty()) withId.id = newUuidV4();
        id = withId.id.value();
        JoinMoments moments;
        // Looked up by student id, so a wish can only apply to a student whose id the caller
        // supplied. It is then stored under the group id, the key insertStamped expects.
        const QDateTime wished = wishedMoment(joinedAtByStudent, id);
        if (wished.isValid()) moments.insert(groupId, wished);
        insertStamped(withId, userId, workspaceId, {groupId}, moments);
      });
      // Reached only once the transaction has finished, so the count and the id list name stored
      // students.
      ++result.added;
      result.insertedIds << id;
    } catch (const std::exception&) {
      // Counted; the import goes on with the next student.
      ++result.failed;
    }
  }
  return result;
}

void StudentDao::applyRemoteUpsert(const StudentsCompanion& student) {
  StudentsCompanion synced = student;
  // The row came from remote, so it is stored as already synced whatever the companion says, and
  // no outbox entry is made.
  synced.isSynced = true;
  db().insertOnConflictUpdate(StudentsTable::instance(), synced);
}

qint64 StudentDao::markSynced(const QString& id) {
  return db().execute("UPDATE students SET is_synced = 1 WHERE id = ?", {id});
}

}  // namespace quorvi
