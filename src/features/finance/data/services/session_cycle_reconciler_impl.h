#pragma once

#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/billing/domain/session_cycle_collection_timing.h"
#include "features/billing/domain/session_cycle_reconciler.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class FinanceRevisionService;
class MaintenanceCloudBackup;

/// What one reconcile of a lesson tells its caller: whether the lesson
/// belongs to the session-cycle engine (then per-lesson billing must leave
/// it alone), whether anything was written, and the cycle concerned.
struct SessionCycleReconcileResult {
  bool handled = false;
  bool changed = false;
  std::optional<QString> cycleId;
  qint64 consumedUnits = 0;
  friend bool operator==(const SessionCycleReconcileResult&, const SessionCycleReconcileResult&) = default;
};

/// A finished activation.
struct SessionCycleActivationResult {
  friend bool operator==(const SessionCycleActivationResult&, const SessionCycleActivationResult&) = default;
};

/// The account's writer of session-cycle dues: postpaid cycles counted from
/// held lessons and prepaid packages opened at activation, joining and
/// renewal. Every public entry runs in one transaction (a savepoint inside
/// a caller's); the backup mark and the finance changes it caused follow
/// the outermost commit and are dropped on a rollback.
class SessionCycleReconcilerImpl final : public SessionCycleReconciler {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    FinanceRevisionService* revisions = nullptr;
    /// None: the backup is not marked.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    /// Local "now"; the system clock when empty.
    std::function<QDateTime()> now;
  };

  explicit SessionCycleReconcilerImpl(Dependencies dependencies);

  /// Brings the consumptions of every student of the lesson in line with
  /// its current row (deleted rows included).
  SessionCycleReconcileResult reconcileSession(const QString& sessionId);

  /// Opens package 1 for every current member; throws LedgerStateError when
  /// a member has no prepaid plan of the group (nothing written).
  SessionCycleActivationResult activateGroupPlan(const QDateTime& activatedAt, const QString& groupId);
  /// Opens the student's package 1; throws LedgerStateError without a
  /// prepaid private plan.
  SessionCycleActivationResult activatePrivatePlan(const QDateTime& activatedAt, const QString& studentId);

  int openNextPrepaidPackages(const QDateTime& at, const std::optional<QString>& groupId,
                              const std::optional<QString>& studentId) override;
  bool activateJoinedGroupMemberIfPlanActive(const QString& groupId, const QString& studentId) override;

  /// Rebuilds the postpaid cycles of every member of the group from its
  /// held lessons; how many members were rewritten.
  int recountGroupCycles(const QString& groupId);
  /// The same for every session-cycle group, one transaction per group.
  int recountAllGroupCycles();

private:
  struct CycleConfig {
    QString sourceId;
    std::optional<QString> groupId;
    qint64 sessionsPerBillingCycle = 0;
    qint64 cycleAmount = 0;
    QString currency;
    SessionCycleCollectionTiming collectionTiming = SessionCycleCollectionTiming::after;
    std::optional<QDateTime> billingConfigEffectiveAt;
    std::optional<QString> discountType;
    qint64 discountValue = 0;
    bool exempt = false;
    bool autoRenewSessionCycle = false;
  };
  struct Consumed {
    ObligationConsumptionRow consumption;
    BillingObligationRow cycle;
  };
  struct RecountRun {
    qint64 index = 0;
    /// Into the held lessons the plan was built from.
    std::vector<const SessionData*> lessons;
    std::optional<CycleConfig> config;
  };
  struct Publication {
    bool backupOnly = false;
    QString studentId;
    std::optional<QString> groupId;
    friend bool operator==(const Publication&, const Publication&) = default;
  };

  // Entry: one transaction, then the queued side effects.
  template <class F>
  decltype(auto) inEntry(F&& body);
  void flushPublications();

  // Storage and lifecycle.
  [[nodiscard]] std::optional<CycleConfig> config(const QString& studentId, const std::optional<QString>& groupId);
  /// The plan when it collects before the lessons (prepaid packages).
  [[nodiscard]] std::optional<CycleConfig> prepaidConfig(const QString& studentId,
                                                         const std::optional<QString>& groupId);
  [[nodiscard]] static QString sourceId(const SessionData& lesson);
  [[nodiscard]] static qint64 adjustedAmount(const CycleConfig& config);
  [[nodiscard]] qint64 nextIndex(const QString& studentId, const QString& sourceId);
  bool insertCycle(const CycleConfig& config, qint64 index, const QString& lifecycle, const QDateTime& start,
                   const QString& studentId, const std::optional<QDateTime>& becameDueAt = std::nullopt);
  [[nodiscard]] std::optional<BillingObligationRow> cycle(const QString& studentId, const QString& sourceId,
                                                          qint64 index);
  [[nodiscard]] std::optional<BillingObligationRow> openCycle(const QString& studentId, const QString& sourceId);
  [[nodiscard]] qint64 progress(const QString& cycleId);
  [[nodiscard]] bool hasSuccessorConsumption(const BillingObligationRow& cycle);
  void recordAnomaly(const BillingObligationRow& cycle, const QString& reason,
                     const std::optional<QString>& sessionId);
  SessionCycleReconcileResult reconcileProgress(const BillingObligationRow& cycle, bool consumptionChanged,
                                                const QDateTime& evidenceAt, const QString& sessionId);
  void openBeforeSuccessor(const BillingObligationRow& completed, const QDateTime& evidenceAt);
  void publish(const QString& studentId, const std::optional<QString>& groupId);
  void markBackupDirty();

  // Evidence.
  SessionCycleReconcileResult reconcileStudent(const QString& studentId, const SessionData& lesson,
                                               const QString& status);
  [[nodiscard]] bool isCountable(const SessionData& lesson, const QString& studentId, const QString& status);
  [[nodiscard]] static QDateTime evidenceAt(const SessionData& lesson);
  [[nodiscard]] static CycleConfig snapshotForEvidence(const CycleConfig& config, const SessionData& lesson);
  [[nodiscard]] bool predatesLatestCycle(const QString& studentId, const QString& sourceId, const SessionData& lesson);
  [[nodiscard]] std::optional<Consumed> consumptionForEvidence(const QString& studentId, const QString& sourceId,
                                                               const QString& sessionId, bool includeDeleted = false);
  [[nodiscard]] std::optional<BillingObligationRow> pairedConsumption(const QString& studentId,
                                                                      const QString& sourceId,
                                                                      const SessionData& lesson);

  // Activation.
  bool activateStudent(const QString& studentId, const CycleConfig& config, const QDateTime& start);
  [[nodiscard]] QStringList currentMembers(const QString& groupId);

  // Recount.
  int recountGroup(const QString& groupId);
  bool recountStudentInGroup(const QString& groupId, const QString& studentId);
  /// `attendance`: the member's own live rows of the held lessons.
  bool recountStudent(const StudentGroupData& group, const std::vector<SessionData>& lessons,
                      const std::vector<GroupAttendanceData>& attendance, const QString& studentId);
  [[nodiscard]] std::optional<StudentGroupData> recountableGroup(const QString& groupId);
  [[nodiscard]] std::vector<SessionData> heldGroupLessons(const StudentGroupData& group);
  [[nodiscard]] std::vector<GroupAttendanceData> liveAttendance(const std::vector<SessionData>& lessons,
                                                                const std::optional<QString>& studentId);
  [[nodiscard]] bool matchesPlan(const std::vector<BillingObligationRow>& cycles, const std::vector<RecountRun>& plan);
  void writeRecountedState(const BillingObligationRow& cycle, const std::optional<QDateTime>& completion,
                           const QDateTime& start);
  [[nodiscard]] bool hasMoneyOrDues(const QString& cycleId);
  [[nodiscard]] static QDateTime earliestEvidence(const std::vector<const SessionData*>& lessons);

  [[nodiscard]] QDateTime now() const;
  [[nodiscard]] DatabaseConnection& db() const { return *deps_.database; }

  Dependencies deps_;
  /// Side effects of the running entry, in the order they arose.
  std::vector<Publication> pending_;
  bool entryOpen_ = false;
};

}  // namespace quorvi
