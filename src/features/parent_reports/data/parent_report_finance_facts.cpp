/*
 * Builds the money part of a parent report along one of two paths, chosen by the payment type in
 * force. Session-cycle billing is handed to cycleFinance, which narrows the student's cycle
 * history to one source and takes its current cycle; other billing sums the open obligations that
 * belong to the report. Both paths tell three outcomes apart: a snapshot, an empty optional when
 * there is nothing to show, and a failure when a use case fails or its data contradict the report.
 */
#include "features/parent_reports/data/parent_report_finance_facts.h"

#include "features/finance/domain/entities/finance_period.h"
#include "features/finance/domain/services/session_cycle_arrears_calculator.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/parent_reports/domain/parent_report_snapshots.h"

#include <QHash>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

using FinanceResult = Result<std::optional<ParentReportFinanceSnapshot>>;

const QString kSessionCyclePaymentType = u"specific_sessions"_s;

}  // namespace

ParentReportFinanceFacts::ParentReportFinanceFacts(Dependencies deps) : deps_(deps) {
  if (!deps_.studentFinance || !deps_.cycleHistory) {
    throw std::invalid_argument("ParentReportFinanceFacts needs both finance use cases");
  }
}

FinanceResult ParentReportFinanceFacts::finance(const StudentData& student,
                                                const std::optional<StudentGroupData>& group,
                                                const QDateTime& reportDate) const {
  // The group's value wins only when it is filled in, and each field falls back by itself: a group
  // with a payment type but a blank currency yields its own type with the student's currency.
  const QString paymentType = group && !group->paymentType.isEmpty() ? group->paymentType : student.paymentType;
  const QString currency = group && !group->currency.isEmpty() ? group->currency : student.currency;
  const QString sourceId = group ? ParentReportContextSnapshot::groupSourceId(group->id)
                                 : ParentReportContextSnapshot::privateSourceId(student.id);
  if (paymentType == kSessionCyclePaymentType) return cycleFinance(currency, group, sourceId, student);

  const Result<StudentFinanceSnapshot> snapshot =
      deps_.studentFinance->call(student.id, GetStudentFinance::Options{.referenceDate = reportDate, .allMonths = true});
  if (!snapshot) return failed<std::optional<ParentReportFinanceSnapshot>>(snapshot.error());

  // Holds pointers into the snapshot's own balance list, so the map must not outlive the snapshot.
  // If an obligation id occurs twice, the later balance replaces the earlier one.
  QHash<QString, const ObligationBalance*> balances;
  for (const ObligationBalance& balance : snapshot->balance.balances) balances.insert(balance.obligationId, &balance);
  const FinancePeriod reportMonth = FinancePeriod::fromDate(reportDate);

  ParentReportFinanceSnapshot result;
  result.currency = currency;
  result.sourceId = sourceId;
  bool anyKept = false;
  for (const BillingObligation& due : snapshot->obligations) {
    const ObligationBalance* balance = balances.value(due.id);
    // Drops obligations without a balance, not in the due state, billed by cycle, or with less
    // than 1 remaining. A fully settled obligation therefore adds nothing to the due and paid sums
    // either.
    if (!balance || due.lifecycle != BillingObligationLifecycle::due || due.sourceType == BillingSourceType::cycle ||
        balance->remaining < 1) {
      continue;
    }
    const std::optional<FinancePeriod> month = FinancePeriod::tryFromObligation(due);
    // An obligation from which no month can be read is kept, since there is nothing to compare.
    if (month && *month > reportMonth) continue;
    // A private report takes only obligations without a group; a group report takes only its own
    // group's.
    const bool inScope = group ? due.groupId == group->id : !due.groupId.has_value();
    if (!inScope) continue;
    // Tested after the filters, so a foreign currency on a row outside this report does not fail
    // it.
    if (due.studentId != student.id || due.currency != currency) {
      return failed<std::optional<ParentReportFinanceSnapshot>>(
          ValidationFailure(u"Finance obligation projection scope/currency mismatch"_s));
    }
    anyKept = true;
    // Two kept dues, 100 with 40 paid and an overdue 50 with nothing paid, give due 150, paid 40,
    // remaining 110 and arrears 50.
    result.dueAmount += balance->amount;
    result.paidAmount += balance->paid;
    result.remainingAmount += balance->remaining;
    if (balance->status == PaymentStatus::overdue) result.arrearsAmount += balance->remaining;
  }
  // Returns no snapshot instead of one filled with zeros, so the report can tell nothing open from
  // a sum.
  if (!anyKept) return std::optional<ParentReportFinanceSnapshot>();
  return std::optional<ParentReportFinanceSnapshot>(std::move(result));
}

FinanceResult ParentReportFinanceFacts::cycleFinance(const QString& currency,
                                                     const std::optional<StudentGroupData>& group,
                                                     const QString& sourceId, const StudentData& student) const {
  const Result<std::vector<SessionCycleSummary>> history = deps_.cycleHistory->call(student.id);
  if (!history) return failed<std::optional<ParentReportFinanceSnapshot>>(history.error());
  std::vector<SessionCycleSummary> series;
  for (const SessionCycleSummary& summary : *history) {
    // The history covers the student's cycles from all sources; mixing them would blend separate
    // series into one arrears figure.
    if (summary.sourceId == sourceId) series.push_back(summary);
  }
  if (series.empty()) return std::optional<ParentReportFinanceSnapshot>();

  const SessionCycleArrearsSnapshot arrears = SessionCycleArrearsCalculator().forSeries(student.id, sourceId, series);
  if (!arrears.current) return std::optional<ParentReportFinanceSnapshot>();
  const SessionCycleSummary& current = *arrears.current;
  // A private series must carry no group id at all, which the comparison with nullopt enforces.
  const std::optional<QString> expectedGroup = group ? std::optional<QString>(group->id) : std::nullopt;
  if (current.studentId != student.id || current.sourceId != sourceId || current.groupId != expectedGroup ||
      current.currency != currency) {
    return failed<std::optional<ParentReportFinanceSnapshot>>(
        ValidationFailure(u"Session-cycle finance projection scope mismatch"_s));
  }
  ParentReportFinanceSnapshot result;
  result.currency = current.currency;
  // Due and paid describe the current cycle, while remaining and arrears come from the
  // calculator's view of the whole series, so remaining need not equal due minus paid.
  result.dueAmount = current.outstandingAmount;
  result.paidAmount = current.paidAmount;
  result.remainingAmount = arrears.totalArrears();
  result.arrearsAmount = arrears.historicalArrears();
  result.sourceId = current.sourceId;
  result.cycleIndex = static_cast<int>(current.cycleIndex);
  return std::optional<ParentReportFinanceSnapshot>(std::move(result));
}

}  // namespace quorvi
