#pragma once

#include "features/students/domain/students_repository.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace quorvi {

class AutomaticObligationMaterializer;
class DatabaseConnection;
class EntityPurgeService;
class Failure;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class ParentPortalSyncCoordinator;
class PermissionService;
class ScheduleSessionService;
class SessionCycleReconciler;
class StudentLocalDataSource;
class WorkspaceSessionService;
class WorkspaceStudentSyncService;
enum class WorkspacePermission;

/// The students repository over the local data source. A write is refused
/// before anything is written when the workspace membership does not grant
/// it (an unresolved membership last known as an assistant grants nothing);
/// after its commit it marks the backup dirty and starts a students sync
/// that nobody waits for.
class StudentsRepositoryImpl final : public StudentsRepository {
public:
  struct Dependencies {
    StudentLocalDataSource* dataSource = nullptr;
    /// The account's connection: a delete commits its steps together.
    DatabaseConnection* database = nullptr;
    /// The permission gate; none refuses every access.
    const WorkspaceSessionService* session = nullptr;
    /// None: the stateless default.
    const PermissionService* permissions = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    /// Needed by a deletion.
    ScheduleSessionService* schedules = nullptr;
    /// Optional: without it nothing asks for a sync (the outbox still queues).
    WorkspaceStudentSyncService* sync = nullptr;
    /// Optional until the billing engine lands.
    SessionCycleReconciler* reconciler = nullptr;
    /// Optional until the billing engine lands.
    AutomaticObligationMaterializer* materializer = nullptr;
    /// Needed by a deletion.
    EntityPurgeService* purge = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    FinanceRevisionService* revisions = nullptr;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit StudentsRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<std::vector<Student>> getAllStudents() override;
  [[nodiscard]] std::function<Result<std::vector<Student>>(DatabaseConnection&)> allStudentsReadElsewhere() override;
  [[nodiscard]] std::function<Result<std::optional<Student>>(DatabaseConnection&)> studentReadElsewhere(
      const QString& studentId) override;
  [[nodiscard]] Result<Unit> deleteStudent(const QString& studentId) override;
  [[nodiscard]] Result<Unit> updateStudent(const Student& student) override;
  [[nodiscard]] Result<Unit> addStudent(const Student& student) override;
  [[nodiscard]] Result<BulkStudentAddResult> addStudentsBulk(const QString& groupId,
                                                             const std::vector<Student>& students) override;

private:
  [[nodiscard]] bool viewDenied() const;
  [[nodiscard]] std::optional<Failure> writeRefusal(WorkspacePermission permission) const;
  /// Cycle activation and monthly dues of the students who joined the group;
  /// a failure stops them and is only logged.
  void applyGroupJoinFollowUps(const std::vector<Student>& students, const QString& groupId);
  void markBackupDirty();
  void requestSync();

  Dependencies deps_;
};

}  // namespace quorvi
