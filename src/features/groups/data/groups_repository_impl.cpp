#include "features/groups/data/groups_repository_impl.h"

#include "core/database/database_connection.h"
#include "core/error/failures.h"
#include "features/workspace/domain/workspace_session_service.h"

#include <exception>
#include <stdexcept>

namespace quorvi {

GroupsRepositoryImpl::GroupsRepositoryImpl(Dependencies dependencies) : deps_(dependencies) {}

std::optional<Failure> GroupsRepositoryImpl::viewRefusal() const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::viewGroups);
}

int GroupsRepositoryImpl::liveMemberCount(const QString& groupId) {
  // Distinct students, so two open memberships count once; deleted students not at all.
  const std::optional<SqlValue> count = deps_.database->scalar(
      "SELECT COUNT(DISTINCT gm.student_id) as c FROM group_members gm JOIN students s ON s.id = gm.student_id "
      "WHERE gm.group_id = ? AND gm.left_at IS NULL AND s.is_deleted = 0",
      {groupId});
  return count ? int(count->toInt64()) : 0;
}

Result<std::vector<StudentGroup>> GroupsRepositoryImpl::getGroups(const QString& teacherId) {
  try {
    if (viewRefusal()) return std::vector<StudentGroup>{};
    const std::vector<StudentGroupData> rows = deps_.database->select(
        StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE teacher_id = ? AND is_deleted = 0",
        {teacherId});
    std::vector<StudentGroup> groups;
    groups.reserve(rows.size());
    for (const StudentGroupData& row : rows) groups.push_back(StudentGroupModel::fromDrift(row, liveMemberCount(row.id)));
    return groups;
  } catch (const std::exception& e) {
    return failed<std::vector<StudentGroup>>(DatabaseFailure(QStringLiteral("Failed to fetch groups: ") + QString::fromUtf8(e.what())));
  }
}

Result<StudentGroup> GroupsRepositoryImpl::getGroupById(const QString& groupId) {
  try {
    if (const std::optional<Failure> refusal = viewRefusal()) return failed<StudentGroup>(*refusal);
  } catch (const std::exception& e) {
    return failed<StudentGroup>(DatabaseFailure(QStringLiteral("Failed to fetch group: ") + QString::fromUtf8(e.what())));
  }
  return readGroup(groupId);
}

Result<StudentGroup> GroupsRepositoryImpl::readGroup(const QString& groupId) {
  try {
    const std::optional<StudentGroupData> row =
        deps_.database->selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?", {groupId});
    if (!row) throw std::runtime_error("no group with this id");
    return StudentGroup(StudentGroupModel::fromDrift(*row, liveMemberCount(row->id)));
  } catch (const std::exception& e) {
    return failed<StudentGroup>(DatabaseFailure(QStringLiteral("Failed to fetch group: ") + QString::fromUtf8(e.what())));
  }
}

// The writes arrive with the membership and edit work; until then they
// refuse plainly instead of pretending to succeed.
namespace {
Failure groupsRepositoryNotReady() { return DatabaseFailure(QStringLiteral("Group writes are not available yet")); }
}  // namespace

Result<QStringList> GroupsRepositoryImpl::getActiveStudentIdsForGroup(const QString&) {
  return failed<QStringList>(groupsRepositoryNotReady());
}
Result<StudentGroup> GroupsRepositoryImpl::createGroup(const StudentGroup&, const QStringList&) {
  return failed<StudentGroup>(groupsRepositoryNotReady());
}
Result<Unit> GroupsRepositoryImpl::deleteGroup(const QString&) { return failed<Unit>(groupsRepositoryNotReady()); }
Result<Unit> GroupsRepositoryImpl::addStudentToGroup(const QString&, const QString&) {
  return failed<Unit>(groupsRepositoryNotReady());
}
Result<GroupMembershipBatchResult> GroupsRepositoryImpl::addStudentsToGroup(const QString&, const QStringList&,
                                                                            const GroupEnrollment&) {
  return failed<GroupMembershipBatchResult>(groupsRepositoryNotReady());
}
Result<StudentGroup> GroupsRepositoryImpl::updateGroup(const StudentGroup&) {
  return failed<StudentGroup>(groupsRepositoryNotReady());
}

}  // namespace quorvi
