#pragma once

#include "core/database/database_connection.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/first_month_charge_calculator.h"
#include "features/billing/domain/lesson_due_monthly_rules.h"
#include "features/billing/domain/private_billing_start_authority.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class BillingObligationFactory;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class PrivateBillingChanges;
struct MonthlyObligationInput;

/// The account scope's creator of monthly dues, one calendar month per
/// call: group members and private students on the monthly plan. Each run
/// reads every table it needs once, writes its new dues in one batch and
/// restores earlier withdrawn ones with their money; only a run that
/// wrote something marks the backup and publishes one finance change,
/// after its write committed. Errors reach the caller. It also gives the
/// per-lesson dues their monthly rules, read row by row for one lesson.
class AutomaticObligationMaterializerImpl final : public AutomaticObligationMaterializer,
                                                  public LessonDueMonthlyRules {
public:
  using ReconcileSession = std::function<void(const QString& sessionId, bool fromRemoteChange)>;

  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// The scope's due factory; absent: one on the system clock.
    const BillingObligationFactory* factory = nullptr;
    /// Absent: not marked (a debug line).
    MaintenanceCloudBackup* cloudBackup = nullptr;
    /// Absent: nothing published (a debug line).
    FinanceRevisionService* revisions = nullptr;
    /// The lesson dues, built elsewhere; empty: a no-op with a debug line.
    ReconcileSession reconcileSession;
    /// The private students' billing changes, built elsewhere; absent:
    /// no-ops with a debug line.
    PrivateBillingChanges* privateChanges = nullptr;
    /// "Now" for pending plan switches; empty: the system clock.
    std::function<QDateTime()> clock;
  };

  explicit AutomaticObligationMaterializerImpl(Dependencies dependencies);
  ~AutomaticObligationMaterializerImpl() override;

  int ensureMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                    const std::optional<QString>& studentId, bool recalculateExisting,
                                    bool repriceToGroupRate) override;
  int ensurePrivateMonthlyObligations(int year, int month, const std::optional<QString>& studentId = std::nullopt,
                                      bool recalculateExisting = false) override;
  void reconcileSession(const QString& sessionId, bool fromRemoteChange) override;
  void reconcilePrivateBillingStartChange(const QDateTime& newStart, const QDateTime& previousStart,
                                          const QString& studentId) override;
  int reapplyBillingAdjustment(const QString& studentId) override;
  bool applyPendingSwitchBilling(const QString& sessionId) override;

  /// The month's rate from the first lesson billed "monthly" with a price
  /// in the month starting at `periodStart` (equal times: the smaller id);
  /// none without one.
  [[nodiscard]] static std::optional<qint64> privateMonthlyRateFromLessons(const std::vector<SessionData>& sessions,
                                                                           const QDateTime& periodStart);

  /// Whether a membership opened by a transfer into its group is charged
  /// for the month starting at `periodStart`: only from the month of the
  /// transfer's financial effective date. Over transfers already loaded.
  [[nodiscard]] static bool membershipFinanciallyEligible(const GroupMemberData& member, const QDateTime& periodStart,
                                                          const std::vector<StudentGroupTransferRow>& transfers);
  /// The same answer, reading the member's transfer itself.
  [[nodiscard]] bool membershipAllowsFinancialPeriod(const GroupMemberData& member, const QDateTime& periodStart);

  bool privateBillingStartAllows(const StudentData& student, const SessionData& session) override;
  bool privateModelBlocksNewDue(const StudentData& student, const SessionData& session, BillingMode mode,
                                const QString& dueId) override;
  bool privateSubscriptionOwnsMonth(const StudentData& student, const SessionData& session) override;
  std::optional<BillingObligationsCompanion> monthlyDue(const StudentData& student, const SessionData& session,
                                                        qint64 amount, const QString& dueId) override;

private:
  int runMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                 const std::optional<QString>& studentId, bool recalculateExisting,
                                 bool repriceToGroupRate);

  /// A held group lesson's month charge for one student.
  struct GroupLessonMonthCharge {
    std::optional<QDateTime> enrollmentDate;
    std::optional<QDateTime> firstLessonDate;
    std::optional<QString> prorationMode;
    FirstMonthChargeResult result;
  };
  [[nodiscard]] std::optional<GroupLessonMonthCharge> monthlyGroupCharge(qint64 rate, const SessionData& session,
                                                                         const QString& studentId);
  /// The student's private billing start over his schedules and lessons.
  [[nodiscard]] std::optional<QDateTime> privateBillingStart(const StudentData& student);
  /// The student's private lessons that are not deleted.
  [[nodiscard]] std::vector<SessionData> privateLessonsOf(const QString& studentId);
  [[nodiscard]] QDateTime now() const;

  /// What a run collected: new dues, withdrawn dues to restore and how
  /// many recalculated dues changed.
  struct MonthlyRunWrites {
    std::vector<BillingObligationsCompanion> newDues;
    QSet<QString> restores;
    int changed = 0;
  };
  /// Writes the batch and the restores in one transaction, then (after its
  /// commit) marks the backup and publishes; returns the run's count.
  int finishMonthlyRun(const MonthlyRunWrites& writes, const std::optional<QString>& studentId,
                       const std::optional<QString>& groupId);
  [[nodiscard]] BillingObligationsCompanion monthlyDueRow(const MonthlyObligationInput& input) const;
  /// Recalculates one live due that never had money; true when it changed.
  bool recalculateMonthlyDue(const BillingObligationRow& due, qint64 charge, qint64 rate,
                             const std::optional<qint64>& totalSessions, const std::optional<qint64>& studentSessions,
                             const std::optional<QDateTime>& enrollmentDate,
                             const std::optional<QString>& prorationMode);

  Dependencies deps_;
  std::unique_ptr<BillingObligationFactory> ownFactory_;
  const BillingObligationFactory* factory_ = nullptr;
  const PrivateBillingStartAuthority billingStart_{};
  // The group runs (without recalculation) that found nothing to make, and
  // the file's content they found it in: the same run over the same content
  // would find nothing again, and pages ask for it at every opening.
  std::optional<DatabaseConnection::ContentStamp> quietStamp_;
  QSet<QString> quietGroupRuns_;
};

}  // namespace quorvi
