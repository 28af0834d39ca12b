#pragma once

#include "features/groups/data/student_group_model.h"
#include "features/groups/domain/groups_repository.h"

#include <optional>

namespace quorvi {

class DatabaseConnection;
class WorkspaceSessionService;
class Failure;

/// The groups repository over the account's database.
class GroupsRepositoryImpl final : public GroupsRepository {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// The permission gate; none refuses every access.
    const WorkspaceSessionService* session = nullptr;
  };

  explicit GroupsRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<std::vector<StudentGroup>> getGroups(const QString& teacherId) override;
  [[nodiscard]] Result<StudentGroup> getGroupById(const QString& groupId) override;
  [[nodiscard]] Result<QStringList> getActiveStudentIdsForGroup(const QString& groupId) override;
  [[nodiscard]] Result<StudentGroup> createGroup(const StudentGroup& group, const QStringList& studentIds) override;
  [[nodiscard]] Result<Unit> deleteGroup(const QString& groupId) override;
  [[nodiscard]] Result<Unit> addStudentToGroup(const QString& groupId, const QString& studentId) override;
  [[nodiscard]] Result<GroupMembershipBatchResult> addStudentsToGroup(const QString& groupId,
                                                                      const QStringList& studentIds,
                                                                      const GroupEnrollment& enrollment) override;
  [[nodiscard]] Result<StudentGroup> updateGroup(const StudentGroup& group) override;

private:
  [[nodiscard]] std::optional<Failure> viewRefusal() const;
  /// The stored group without a permission check (the re-read after a write).
  [[nodiscard]] Result<StudentGroup> readGroup(const QString& groupId);
  [[nodiscard]] int liveMemberCount(const QString& groupId);

  Dependencies deps_;
};

}  // namespace quorvi
