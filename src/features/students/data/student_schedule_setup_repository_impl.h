#pragma once

#include "features/students/domain/student_schedule_setup_repository.h"

#include <QDateTime>

#include <QHash>
#include <QMap>

#include <functional>
#include <optional>

namespace quorvi {

class AutomaticObligationMaterializer;
class DatabaseConnection;
class MaintenanceCloudBackup;
class ParentPortalSyncCoordinator;
class RecurringScheduleWriter;
class RecurringSessionConflictChecker;
class ScheduleSessionService;
class SessionCycleRoundUpdater;
class SessionNotificationScheduler;
class StudentLocalDataSource;
class WorkspaceSessionService;
struct RecurringScheduleData;

/// The student form's save: validation and the conflict check before any
/// write, then the student row, memberships and weekly schedules in one
/// transaction, then lessons, re-pricing and dues, one after another.
class StudentScheduleSetupRepositoryImpl final : public StudentScheduleSetupRepository {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// Writes the student row and its memberships (and their outbox rows).
    StudentLocalDataSource* students = nullptr;
    /// The permission gate; none refuses every write.
    const WorkspaceSessionService* session = nullptr;
    RecurringScheduleWriter* writes = nullptr;
    const RecurringSessionConflictChecker* conflicts = nullptr;
    ScheduleSessionService* engine = nullptr;
    /// Optional: without it the round is left to the next lesson write.
    SessionCycleRoundUpdater* rounds = nullptr;
    /// Optional until the billing engine lands.
    AutomaticObligationMaterializer* materializer = nullptr;
    /// Optional: reminders of removed lessons are then left to the next run.
    SessionNotificationScheduler* reminders = nullptr;
    MaintenanceCloudBackup* cloudBackup = nullptr;
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit StudentScheduleSetupRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<std::vector<PrivateScheduleDraft>> load(const QString& studentId) override;
  [[nodiscard]] Result<Unit> save(bool confirmedConflictOverride, bool isEditing,
                                  const std::vector<PrivateScheduleDraft>& schedules, const Student& student) override;
  [[nodiscard]] Result<bool> hasBillingHistoryForMemberships(const QString& studentId,
                                                             const QSet<QString>& groupIds) override;

  /// What a save compares against: the row and memberships as they were
  /// before its write.
  struct StoredBeforeSave {
    bool existed = false;
    std::optional<QDateTime> startDate;
    QString billingAdjustment;
    std::optional<QString> discountType;
    qint64 discountValue = 0;
    QString paymentType;
    std::optional<QDateTime> billingConfigEffectiveAt;
    bool autoRenewSessionCycle = true;
    QMap<QString, QDate> openMemberships;
  };

private:
  [[nodiscard]] StoredBeforeSave readStored(const QString& studentId, bool isEditing);
  [[nodiscard]] std::vector<RecurringScheduleData> activeSchedules(const QString& studentId);
  void checkExternalConflicts(const Student& student, const std::vector<PrivateScheduleDraft>& schedules,
                              const std::vector<RecurringScheduleData>& existing, const QDateTime& now);
  /// Inside the transaction; gives the removed lessons' ids.
  QStringList reconcile(const Student& student, const std::vector<PrivateScheduleDraft>& schedules,
                        const std::vector<RecurringScheduleData>& existing, const QDateTime& now);
  void insertSchedule(const Student& student, const PrivateScheduleDraft& draft, const QDateTime& now);

  Dependencies deps_;
  /// Saves whose write committed but whose follow-ups failed, by student
  /// id: a retry writes over that row and compares against what was there
  /// before the first write, so the follow-ups run again as they should.
  QHash<QString, StoredBeforeSave> committedRetries_;
};

}  // namespace quorvi
