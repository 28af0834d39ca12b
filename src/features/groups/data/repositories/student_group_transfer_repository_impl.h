#pragma once

#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/utils/billing_period.h"
#include "features/groups/domain/student_group_transfer_repository.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppDatabase;
class DatabaseConnection;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class ParentPortalSyncCoordinator;
class SessionCycleReconciler;
class WorkspaceGroupsSyncService;
class WorkspaceSessionService;
class WorkspaceStudentSyncService;

/// Moves students between groups over the account's database: one
/// transaction closes the source membership, releases the source's later
/// dues, opens the destination membership, points the student at the new
/// group, applies the chosen handling of the month's money and stores the
/// record. The record's operation id makes a repeat answer the first result.
class StudentGroupTransferRepositoryImpl final : public StudentGroupTransferRepository {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// Optional: an absent one is skipped with a log line.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    /// Optional: an absent one is skipped with a log line.
    FinanceRevisionService* revisions = nullptr;
    /// Optional: without it no prepaid package opens on joining.
    SessionCycleReconciler* reconciler = nullptr;
    BillingPeriodResolver periods;
    /// The permission gate; none refuses every transfer.
    const WorkspaceSessionService* session = nullptr;
    /// Optional: without them nothing asks for a sync (the outbox still queues).
    WorkspaceGroupsSyncService* groupsSync = nullptr;
    WorkspaceStudentSyncService* studentsSync = nullptr;
    /// Optional: without it no portal upload is asked for.
    ParentPortalSyncCoordinator* parentPortal = nullptr;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  /// The source and destination rows a request is checked against.
  struct TransferContext {
    StudentData student;
    StudentGroupData sourceGroup;
    StudentGroupData destinationGroup;
    /// The source's open monthly dues of the transfer month (at most one).
    std::vector<BillingObligationRow> sourceCurrentDues;
    /// The open source membership's join moment.
    QDateTime sourceJoinedAt;
  };

  /// The destination's first-month due for the transfer month.
  struct DestinationMonthlyCharge {
    qint64 originalAmount = 0;
    qint64 adjustedAmount = 0;
    qint64 monthlyRate = 0;
    QDateTime enrollmentDate;
    QString prorationMode;
    qint64 totalEligibleSessions = 0;
    qint64 studentEligibleSessions = 0;
    friend bool operator==(const DestinationMonthlyCharge&, const DestinationMonthlyCharge&) = default;
  };

  explicit StudentGroupTransferRepositoryImpl(Dependencies dependencies);

  StudentGroupTransferResult transfer(const StudentGroupTransferRequest& request) override;
  TransferFinancialPreview previewTransfer(const StudentGroupTransferRequest& request) override;
  std::vector<StudentGroupTransferHistoryEntry> getTransfersForStudent(const QString& studentId) override;

  // The steps below are public for the tests of their arithmetic; they
  // read (and, where named, write) without opening a transaction.

  /// Checks the request in a fixed order and loads what it names; throws the
  /// first failed check.
  [[nodiscard]] TransferContext loadContext(const StudentGroupTransferRequest& request);
  [[nodiscard]] TransferFinancialPreview preview(const StudentGroupTransferRequest& request,
                                                 const TransferContext& context);
  /// The student's unallocated, unrefunded payment money in `currency`.
  [[nodiscard]] qint64 studentCredit(const QString& studentId, const QString& currency);
  [[nodiscard]] DestinationMonthlyCharge destinationMonthlyCharge(const StudentGroupTransferRequest& request,
                                                                  const TransferContext& context,
                                                                  const BillingPeriod& period);
  /// Inserts the destination's due of the transfer month, or revives the
  /// stored one under its id; answers the row.
  BillingObligationRow ensureDestinationMonthlyObligation(const StudentGroupTransferRequest& request,
                                                          const TransferContext& context);
  /// Reverses the source dues' open allocations, re-allocates what fits into
  /// the destination's due and cancels the source dues; answers the amount
  /// re-allocated.
  qint64 moveCurrentPeriod(const StudentGroupTransferRequest& request, const TransferContext& context);

  /// Local midnight of the value's calendar date.
  [[nodiscard]] static QDateTime dateOnly(const QDateTime& moment);

private:
  /// Throws WorkspacePermissionFailure when the gate refuses the mode.
  void checkPermission(const StudentGroupTransferRequest& request) const;
  [[nodiscard]] std::optional<StudentGroupTransferRow> storedTransfer(const QString& operationId);
  /// The stored result; IdempotencyConflictFailure when the record names
  /// another student or other groups.
  [[nodiscard]] StudentGroupTransferResult existingResult(const StudentGroupTransferRow& record,
                                                          const StudentGroupTransferRequest& request) const;
  [[nodiscard]] QDateTime nextJoinedAt(const StudentGroupTransferRequest& request, const QDateTime& transferDay);
  [[nodiscard]] static QString monthlyObligationId(const QString& studentId, const QString& groupId,
                                                   const QDateTime& periodStart);
  /// Runs after the commit; each failing step is logged only.
  void afterCommit(const StudentGroupTransferRequest& request, bool wroteRows);

  Dependencies deps_;
};

}  // namespace quorvi
