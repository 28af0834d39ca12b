/*
 * Keeps the groups given at construction and answers group reads from that copy, whatever ids are
 * passed. Writes echo their input or return an empty result, so a later read still shows the
 * original list.
 */
#pragma once

// A groups repository that hands out a fixed list; writes answer success
// and change nothing (they are not what the benchmarks measure).
#include "features/groups/domain/groups_repository.h"

#include <vector>

namespace quorvi::bench {

class FixedGroupsRepository final : public GroupsRepository {
public:
  explicit FixedGroupsRepository(std::vector<StudentGroup> groups) : groups_(std::move(groups)) {}
  Result<std::vector<StudentGroup>> getGroups(const QString&) override { return groups_; }
  // The id is ignored and the first group is returned, so the list must hold at least one group
  // before this is called; front() on an empty vector is undefined.
  Result<StudentGroup> getGroupById(const QString&) override { return groups_.front(); }
  Result<QStringList> getActiveStudentIdsForGroup(const QString&) override { return QStringList(); }
  Result<StudentGroup> createGroup(const StudentGroup& group, const QStringList&) override { return group; }
  Result<Unit> deleteGroup(const QString&) override { return Unit{}; }
  Result<Unit> addStudentToGroup(const QString&, const QString&) override { return Unit{}; }
  Result<GroupMembershipBatchResult> addStudentsToGroup(const QString&, const QStringList&,
                                                        const GroupEnrollment&) override {
    return GroupMembershipBatchResult{};
  }
  // Echoes the group with no second value; the stored list keeps its old entry.
  Result<GroupUpdate> updateGroup(const StudentGroup& group) override { return GroupUpdate{group, std::nullopt}; }
  Result<Unit> repriceUpcomingDues(const QString&) override { return Unit{}; }

private:
  std::vector<StudentGroup> groups_;
};

}  // namespace quorvi::bench
