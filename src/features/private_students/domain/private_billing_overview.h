#pragma once

#include "features/finance/domain/services/finance_balance_rules.h"
#include "features/finance/domain/entities/session_cycle_summary.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

struct Student;
struct StudentFinanceLoaded;

/// How a private student is billed, from `Student.paymentType`.
enum class PrivateBillingPlan { perSession, monthly, course };

[[nodiscard]] PrivateBillingPlan privateBillingPlanOf(const QString& paymentType);

/// The billing summary of one private student: private dues only, computed
/// fresh from the loaded finance whenever it is needed.
struct PrivateBillingOverview {
  PrivateBillingPlan plan = PrivateBillingPlan::perSession;
  bool isExempt = false;
  qint64 totalRemaining = 0;
  qint64 credit = 0;
  StudentFinancePeriodBreakdown breakdown;
  qint64 unpaidSessionCount = 0;
  qint64 unpaidSessionTotal = 0;
  QStringList outstandingObligationIds;
  std::optional<SessionCycleSummary> currentCycle;

  [[nodiscard]] bool hasOutstanding() const { return !outstandingObligationIds.isEmpty(); }

  /// `now` picks the month when the loaded finance has none.
  [[nodiscard]] static PrivateBillingOverview from(const StudentFinanceLoaded& loaded, const Student& student,
                                                   const QDateTime& now = QDateTime::currentDateTime());
};

}  // namespace quorvi
