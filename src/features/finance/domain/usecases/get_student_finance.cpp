/*
 * Builds a student's finance snapshot in a fixed order: the dues of the current month are ensured,
 * then the dues, balance, credit ledger and allocations are read, and the first failed read ends
 * the call with its error. For all months the reads are handed over whole; otherwise the projector
 * narrows balance and dues to one period, and the allocations are cut to match.
 */
#include "features/finance/domain/usecases/get_student_finance.h"

#include "features/finance/domain/repositories/billing_repository.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/services/finance_balance_rules.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <set>

namespace quorvi {

namespace {

// Keeps a failing step from stopping the read: an empty function is skipped, and whatever is
// thrown is logged and swallowed.
void runStudentFinanceEnsureStep(const GetStudentFinance::EnsureMonthlyDues& step, int year, int month,
                                 const QString& studentId, const char* what) {
  if (!step) return;
  try {
    step(year, month, studentId);
  } catch (const std::exception& e) {
    // The read goes on with what is stored.
    qDebug().noquote() << QStringLiteral("[GetStudentFinance] %1 failed error=%2")
                              .arg(QLatin1StringView(what), QString::fromUtf8(e.what()));
  } catch (...) {
    qDebug().noquote() << QStringLiteral("[GetStudentFinance] %1 failed").arg(QLatin1StringView(what));
  }
}

}  // namespace

void GetStudentFinance::ensureCurrentMonth(const QString& studentId) {
  // Always this month, whatever month the view shows.
  const QDate today = deps_.clock().toLocalTime().date();
  // Each step is guarded on its own, so a failure here does not skip the private one.
  runStudentFinanceEnsureStep(deps_.ensureGroupMonthlyDues, today.year(), today.month(), studentId,
                              "group monthly dues");
  runStudentFinanceEnsureStep(deps_.ensurePrivateMonthlyDues, today.year(), today.month(), studentId,
                              "private monthly dues");
}

Result<StudentFinanceSnapshot> GetStudentFinance::call(const QString& studentId, const Options& options) {
  // Has to come before the reads, so that dues created here are already among them.
  ensureCurrentMonth(studentId);
  auto dues = deps_.billing->getStudentObligations(studentId);
  if (!dues) return std::unexpected(dues.error());
  auto balance = deps_.reads->getStudentBalance(studentId);
  if (!balance) return std::unexpected(balance.error());
  auto ledger = deps_.reads->getStudentCreditLedger(studentId);
  if (!ledger) return std::unexpected(ledger.error());
  QStringList dueIds;
  for (const auto& due : *dues) dueIds << due.id;
  auto allocations = deps_.billing->getAllocationsForObligations(dueIds);
  if (!allocations) return std::unexpected(allocations.error());

  // The set drops repeated periods and keeps the rest sorted; it is copied out in reverse, largest
  // first. Three dues in two periods give two entries, and a due without a period gives none.
  std::set<FinancePeriod> periods;
  for (const auto& due : *dues)
    if (const auto period = FinancePeriod::tryFromObligation(due)) periods.insert(*period);

  StudentFinanceSnapshot out;
  out.availablePeriods.assign(periods.rbegin(), periods.rend());
  out.creditLedger = std::move(*ledger);
  if (options.allMonths) {
    out.balance = std::move(*balance);
    out.obligations = std::move(*dues);
    out.allocations = std::move(*allocations);
    return out;
  }
  const FinancePeriod viewed = FinancePeriod::fromDate(options.referenceDate.value_or(deps_.clock()));
  StudentFinancePeriodProjection projection =
      StudentFinancePeriodProjector::project(*balance, options.includeUnpaidArrears, *dues, viewed);
  // Allocations were read for all dues, so those of dues the projection left out are filtered away
  // by id.
  QSet<QString> kept;
  for (const auto& due : projection.obligations) kept.insert(due.id);
  out.balance = std::move(projection.balance);
  out.obligations = std::move(projection.obligations);
  for (auto& a : *allocations)
    if (kept.contains(a.obligationId)) out.allocations.push_back(std::move(a));
  return out;
}

}  // namespace quorvi
