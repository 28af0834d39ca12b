#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/groups/data/student_group_model.h"
#include "features/groups/domain/groups_repository.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AutomaticObligationMaterializer;
class DatabaseConnection;
class EntityPurgeService;
class Failure;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class RecurringScheduleWriter;
class SessionCycleReconciler;
class WorkspaceGroupsSyncService;
class WorkspaceSessionService;

/// The groups repository over the account's database. Every write checks
/// the right to manage groups, commits its rows in one transaction, then
/// marks the cloud backup, queues the workspace outbox and asks the groups
/// sync to run, with its billing steps where each operation places them.
class GroupsRepositoryImpl final : public GroupsRepository {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// The permission gate; none refuses every access.
    const WorkspaceSessionService* session = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    /// Optional until the billing engine lands: no package is opened on joining.
    SessionCycleReconciler* reconciler = nullptr;
    /// Optional until the billing engine lands: no monthly dues are ensured.
    AutomaticObligationMaterializer* materializer = nullptr;
    /// Optional: without it nothing asks for a sync (the outbox still queues).
    WorkspaceGroupsSyncService* sync = nullptr;
    /// Needed by a deletion.
    RecurringScheduleWriter* schedules = nullptr;
    /// Needed by a deletion.
    EntityPurgeService* purge = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    FinanceRevisionService* revisions = nullptr;
    /// The signed-in account's uid, stamped on written groups.
    std::function<QString()> currentUserId;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit GroupsRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<std::vector<StudentGroup>> getGroups(const QString& teacherId) override;
  [[nodiscard]] std::function<Result<std::vector<StudentGroup>>(DatabaseConnection&)> groupsReadElsewhere(
      const QString& teacherId) override;
  [[nodiscard]] Result<StudentGroup> getGroupById(const QString& groupId) override;
  [[nodiscard]] Result<QStringList> getActiveStudentIdsForGroup(const QString& groupId) override;
  [[nodiscard]] Result<StudentGroup> createGroup(const StudentGroup& group, const QStringList& studentIds) override;
  [[nodiscard]] Result<Unit> deleteGroup(const QString& groupId) override;
  [[nodiscard]] Result<Unit> addStudentToGroup(const QString& groupId, const QString& studentId) override;
  [[nodiscard]] Result<GroupMembershipBatchResult> addStudentsToGroup(const QString& groupId,
                                                                      const QStringList& studentIds,
                                                                      const GroupEnrollment& enrollment) override;
  [[nodiscard]] Result<GroupUpdate> updateGroup(const StudentGroup& group) override;
  [[nodiscard]] Result<Unit> repriceUpcomingDues(const QString& groupId) override;

private:
  [[nodiscard]] std::optional<Failure> viewRefusal() const;
  [[nodiscard]] std::optional<Failure> manageRefusal() const;
  /// The stored group without a permission check (the re-read after a write).
  [[nodiscard]] Result<StudentGroup> readGroup(const QString& groupId);
  [[nodiscard]] int liveMemberCount(const QString& groupId);
  /// The active workspace's id for a record made now; none outside one.
  [[nodiscard]] std::optional<QString> workspaceIdForNewRecord() const;
  [[nodiscard]] std::optional<StudentGroupData> storedGroup(const QString& groupId);
  /// Opens a membership (dated `joinedAt`, or now by the table's default)
  /// and the joining student's prepaid package; inside the caller's
  /// transaction. Returns the membership id.
  QString openMembership(const QString& groupId, const QString& studentId, const std::optional<QDateTime>& joinedAt);

  void markBackupDirty();
  void enqueueGroupSync(const QString& groupId, const std::optional<QString>& workspaceId);
  void enqueueMembershipSync(const QString& membershipId, const std::optional<QString>& workspaceId);
  void requestSync();

  void materializeHistory(const GroupEnrollment& enrollment, const QString& groupId, const QStringList& studentIds);
  void repriceUpcomingMonthlyDues(const QString& groupId, const QDateTime& now);
  /// The group's upcoming scheduled lessons, re-billed by the group's plan;
  /// returns them as they were before.
  std::vector<SessionData> refreshUpcomingLessonBilling(const StudentGroup& group, const QDateTime& now);

  Dependencies deps_;
};

}  // namespace quorvi
