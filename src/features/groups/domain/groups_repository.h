#pragma once

#include "core/error/result.h"
#include "features/groups/domain/group_enrollment.h"
#include "features/groups/domain/group_membership_batch_result.h"
#include "features/groups/domain/group_update.h"
#include "features/groups/domain/student_group.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quorvi {

class DatabaseConnection;

/// The teacher's groups with their memberships. Writes check the account's
/// right to manage groups, commit in one transaction and then queue the
/// workspace sync.
class GroupsRepository {
public:
  virtual ~GroupsRepository() = default;

  /// The teacher's groups that are not deleted, in stored order; an empty
  /// list when the account may not view groups.
  [[nodiscard]] virtual Result<std::vector<StudentGroup>> getGroups(const QString& teacherId) = 0;
  /// The same read made to run on another thread over that thread's own
  /// connection: what it needs of this thread (the right to view groups) is
  /// taken now. None where the repository cannot read that way.
  [[nodiscard]] virtual std::function<Result<std::vector<StudentGroup>>(DatabaseConnection&)> groupsReadElsewhere(
      const QString& teacherId) {
    (void)teacherId;
    return {};
  }

  /// The group with `groupId` (deleted groups included); a failure when
  /// there is none, it cannot be read or the account may not view groups.
  [[nodiscard]] virtual Result<StudentGroup> getGroupById(const QString& groupId) = 0;

  /// The student ids of the group's open memberships, in row order; a
  /// failure when the account may not view groups.
  [[nodiscard]] virtual Result<QStringList> getActiveStudentIdsForGroup(const QString& groupId) = 0;

  /// Stores a new group (its id chosen by the caller) with its first members.
  [[nodiscard]] virtual Result<StudentGroup> createGroup(const StudentGroup& group,
                                                         const QStringList& studentIds) = 0;

  /// Soft-deletes the group and removes everything that hangs on it.
  [[nodiscard]] virtual Result<Unit> deleteGroup(const QString& groupId) = 0;

  /// Opens a membership dated now; a failure when the student is already in.
  [[nodiscard]] virtual Result<Unit> addStudentToGroup(const QString& groupId, const QString& studentId) = 0;

  /// Opens memberships dated at the enrolment day and bills past months as
  /// the enrolment chooses. Errors outside one student's step are thrown.
  [[nodiscard]] virtual Result<GroupMembershipBatchResult> addStudentsToGroup(
      const QString& groupId, const QStringList& studentIds, const GroupEnrollment& enrollment) = 0;

  /// Stores the group's settings and re-prices what is still ahead. A
  /// failure means nothing was saved; a re-pricing that fails after the
  /// saved row is told in the update, not as a failure.
  [[nodiscard]] virtual Result<GroupUpdate> updateGroup(const StudentGroup& group) = 0;

  /// Re-prices the group's monthly dues after the current month to its
  /// price (the retry of an edit whose re-pricing failed).
  [[nodiscard]] virtual Result<Unit> repriceUpcomingDues(const QString& groupId) = 0;
};

}  // namespace quorvi
