#pragma once

// The rules that turn dues and allocations into money states. Pure
// functions of their arguments; the clock is read only where a status
// needs "now".
#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/finance_period.h"
#include "features/finance/domain/entities/student_finance_balance.h"

#include <QDateTime>

#include <span>
#include <vector>

namespace quorvi {

class PaymentStatusPolicy final {
public:
  /// The status of one due; `asOf` none means now (local time).
  [[nodiscard]] static PaymentStatus resolve(const std::optional<QDateTime>& dueDate, qint64 amount, bool exemption,
                                             qint64 paid, const std::optional<QDateTime>& asOf = std::nullopt);
  /// One status for a set: exempt (only when all owed is exempt), then
  /// overdue, partial, paid, pending; noDue only when it is all there is.
  [[nodiscard]] static PaymentStatus aggregate(std::span<const PaymentStatus> statuses);
};

class BillingEngine final {
public:
  /// amount - paid, kept within 0..amount.
  [[nodiscard]] static qint64 remainingFor(qint64 amount, qint64 paid);
  /// paid - allocated - reversed, kept within 0..paid.
  [[nodiscard]] static qint64 creditFor(qint64 allocated, qint64 paid, qint64 reversed);
  /// Recomputes the sums and the per-currency totals of `balance.balances`,
  /// the currency of each balance taken from its due in `obligations`.
  static void fillTotals(StudentFinanceBalance& balance, const std::vector<BillingObligation>& obligations);
  /// One balance per due in the order given; allocations to other dues are
  /// ignored. `asOf` none means now.
  [[nodiscard]] static StudentFinanceBalance calculate(const std::vector<PaymentAllocation>& allocations,
                                                       qint64 legacyUnallocated,
                                                       const std::vector<BillingObligation>& obligations,
                                                       qint64 allocated, qint64 paid, qint64 reversed,
                                                       const std::optional<QDateTime>& asOf = std::nullopt);
};

/// Whether a due is current lesson tuition: monthly tuition, per-lesson
/// tuition and postpaid cycles that are due.
class CurrentLessonObligationPolicy final {
public:
  [[nodiscard]] static bool includes(const BillingObligation& obligation);
};

class ObligationPeriodStatusPolicy final {
public:
  [[nodiscard]] static ObligationPeriodRelation relationFor(const BillingObligation& obligation,
                                                            const FinancePeriod& period);
  [[nodiscard]] static ObligationPeriodStatus resolve(const ObligationBalance& balance,
                                                      const BillingObligation& obligation,
                                                      const FinancePeriod& period);
};

/// A student's balance seen from one month: the dues kept and a balance
/// over those dues only.
struct StudentFinancePeriodProjection {
  std::vector<BillingObligation> obligations;
  StudentFinanceBalance balance;
  friend bool operator==(const StudentFinancePeriodProjection&, const StudentFinancePeriodProjection&) = default;
};

class StudentFinancePeriodProjector final {
public:
  [[nodiscard]] static StudentFinancePeriodProjection project(const StudentFinanceBalance& balance,
                                                              bool includeUnpaidArrears,
                                                              const std::vector<BillingObligation>& obligations,
                                                              const FinancePeriod& period);
};

/// What one month shows: its own dues (and those without a month), and
/// what is still owed on earlier months.
struct StudentFinancePeriodBreakdown {
  FinancePeriod period;
  qint64 due = 0;
  qint64 paid = 0;
  qint64 remaining = 0;
  qint64 previousRemaining = 0;

  [[nodiscard]] static StudentFinancePeriodBreakdown of(const StudentFinanceBalance& balance,
                                                        const std::vector<BillingObligation>& obligations,
                                                        const FinancePeriod& period);
  friend bool operator==(const StudentFinancePeriodBreakdown&, const StudentFinancePeriodBreakdown&) = default;
};

}  // namespace quorvi
