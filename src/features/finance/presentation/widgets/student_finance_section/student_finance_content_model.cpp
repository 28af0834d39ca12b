/*
 * Turns the loaded finance state, additional dues and payments of one student into the figures and
 * lists for the selected period, without touching any widget. buildStudentFinanceContent first
 * scopes the state, then picks the additional dues and the cycle dues that belong to the view.
 * Those two sets feed both the sums per currency and the statement items, so the totals and the
 * rows rest on the same selection. Payments are narrowed by scope, and the open items are filtered
 * last from the finished statement.
 */
#include "features/finance/presentation/widgets/student_finance_section/student_finance_content_model.h"

#include "features/finance/domain/services/finance_balance_rules.h"
#include "features/finance/domain/services/student_unified_finance_composer.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_scoping.h"

#include <QSet>

#include <algorithm>

namespace quorvi {

namespace {

// Gives a pointer into the balance passed in, so it is valid only as long as that balance is. Null
// means the due has no balance entry, and the caller then leaves the due out of the statement.
const ObligationBalance* sfcBalanceOf(const StudentFinanceBalance& balance, const QString& dueId) {
  for (const auto& b : balance.balances)
    if (b.obligationId == dueId) return &b;
  return nullptr;
}

// The student's currency first, then every other currency some figure is in.
std::vector<QString> sfcCurrenciesPresent(const StudentFinanceContentInput& input, const StudentFinanceLoaded& scoped,
                                          const std::vector<StudentAdditionalDueView>& inView) {
  const StudentFinanceBalance& balance = scoped.snapshot.balance;
  QSet<QString> seen;
  for (const auto& [currency, totals] : balance.totalsByCurrency) seen.insert(currency);
  // A credit of zero does not make a currency present, so it brings no extra set of figures.
  for (const auto& [currency, credit] : balance.creditByCurrency)
    if (credit > 0) seen.insert(currency);
  // A cycle without a currency adds nothing here; its amounts are later counted under the first
  // currency.
  for (const auto& cycle : scoped.cycleHistory)
    if (!cycle.currency.isEmpty()) seen.insert(cycle.currency);
  for (const auto& view : inView) seen.insert(view.assignment.obligation.currency);
  std::vector<QString> out;
  // With EGP as the student's currency, seen {USD, EGP, AED} gives EGP, AED, USD, while seen {USD}
  // gives USD alone. An empty set gives EGP, so the result has at least one entry and callers may
  // use front().
  if (seen.isEmpty() || seen.contains(input.currency)) out.push_back(input.currency);
  std::vector<QString> others;
  for (const auto& c : seen)
    if (c != input.currency) others.push_back(c);
  // QSet has no fixed iteration order; without the sort the currencies could change places between
  // two builds.
  std::ranges::sort(others);
  out.insert(out.end(), others.begin(), others.end());
  return out;
}

// The month a cycle's due belongs to: when it fell due, else when it began.
std::optional<FinancePeriod> sfcCycleMonth(const SessionCycleSummary& cycle) {
  if (cycle.becameDueAt) return FinancePeriod::fromDate(*cycle.becameDueAt);
  if (cycle.startedAt) return FinancePeriod::fromDate(*cycle.startedAt);
  return std::nullopt;
}

// The statement line of a cycle due that the tuition read does not carry
// (a prepaid package is not lesson tuition), in the shape of the others.
FinanceDetailItem sfcCycleItem(const SessionCycleSummary& cycle, bool earlier) {
  // Either sign is enough: a cycle collected before its sessions counts as a package even when its
  // billing mode is a different one.
  const bool prepaid = cycle.billingMode == BillingMode::prepaidSessionPackage ||
                       cycle.collectionTiming == SessionCycleCollectionTiming::before;
  BillingObligation due;
  due.id = cycle.id;
  due.studentId = cycle.studentId;
  due.groupId = cycle.groupId;
  due.billingCycleIndex = cycle.cycleIndex;
  due.category = FinanceCategory::tuition;
  due.billingMode = cycle.billingMode;
  due.sourceType = prepaid ? BillingSourceType::package : BillingSourceType::cycle;
  due.sourceId = cycle.sourceId;
  due.unitCountSnapshot = cycle.unitCount;
  due.description = prepaid ? obligation_description_key::sessionPackage : obligation_description_key::sessionCycle;
  due.originalAmount = cycle.originalAmount;
  due.adjustedAmount = cycle.adjustedAmount;
  due.currency = cycle.currency;
  due.dueDate = cycle.becameDueAt;
  due.exemptionSnapshot = cycle.exempt;
  due.lifecycle = cycle.lifecycle;
  due.startedAt = cycle.startedAt;
  due.becameDueAt = cycle.becameDueAt;
  due.completedAt = cycle.completedAt;
  // A negative remaining amount is raised to 0, so an overpaid cycle cannot reduce what the other
  // dues add to the sum.
  ObligationBalance balance{.obligationId = cycle.id,
                            .amount = cycle.adjustedAmount,
                            .paid = cycle.paidAmount,
                            .remaining = std::max<qint64>(0, cycle.remainingAmount)};
  // The order decides. An adjusted amount of 0 also leaves nothing remaining, so exempt must be
  // tested before paid. For 300 with 100 paid and 200 remaining, an earlier cycle is overdue and
  // one of the shown month is partial. The figures recognise earlier cycles by the overdue status,
  // so it must stay ahead of partial.
  if (cycle.exempt || cycle.adjustedAmount == 0) balance.status = PaymentStatus::exempt;
  else if (balance.remaining == 0) balance.status = PaymentStatus::paid;
  else if (earlier) balance.status = PaymentStatus::overdue;
  else if (balance.paid > 0) balance.status = PaymentStatus::partial;
  else balance.status = PaymentStatus::pending;
  return {.obligation = std::move(due), .balance = balance};
}

}  // namespace

// Items whose dues add up to 0, such as exempt ones, do not count as paid in full: the totalDue
// test sends them on to the last line.
StudentFinanceBannerCase studentFinanceBannerCase(const StudentFinanceCurrencyFigures& figures, bool hasItems,
                                                  bool isCurrentMonth) {
  if (!hasItems) return StudentFinanceBannerCase::noDues;
  if (figures.remaining == 0 && figures.totalDue > 0) return StudentFinanceBannerCase::paidInFull;
  return isCurrentMonth ? StudentFinanceBannerCase::currentlyOwed : StudentFinanceBannerCase::remaining;
}

// The target month counts only when the year is set too; with just one of them the due date
// decides. The creation date is the last resort, so a due always gets a month.
FinancePeriod studentFinanceAdditionalDueMonth(const BillingObligation& due) {
  if (due.targetMonth && due.targetYear)
    return FinancePeriod{.year = static_cast<int>(*due.targetYear), .month = static_cast<int>(*due.targetMonth)};
  if (due.dueDate) return FinancePeriod::fromDate(*due.dueDate);
  return FinancePeriod::fromDate(due.createdAt);
}

// The sums are plain qint64 additions of the amounts as they come, with no conversion between
// currencies.
StudentFinanceContentModel buildStudentFinanceContent(const StudentFinanceContentInput& input) {
  StudentFinanceContentModel out;
  out.scoped = StudentFinanceScoping::apply(input.loaded, input.scope, input.studentId);
  // This and the next references point into out.scoped, so it must not be assigned again further
  // down.
  const StudentFinanceLoaded& scoped = out.scoped;
  const StudentFinanceBalance& balance = scoped.snapshot.balance;
  const auto& period = scoped.selectedPeriod;
  const FinancePeriod today{.year = input.today.year(), .month = input.today.month()};
  // False when no period is selected, so a true value also guarantees that period can be
  // dereferenced.
  out.isCurrentMonth = period.has_value() && *period == today;

  // inScope keeps the dues of every month and serves the payment lookup; inView is the part of it
  // in the selected month and serves the figures and the statement. Without a period the two are
  // equal.
  std::vector<StudentAdditionalDueView> inScope;
  std::vector<StudentAdditionalDueView> inView;
  if (input.additionalDues) {
    for (const auto& view : input.additionalDues->dues) {
      // Any scope other than all drops the additional dues tied to a group.
      if (input.scope != StudentFinanceScope::all && view.assignment.obligation.groupId.has_value()) continue;
      inScope.push_back(view);
      if (!period || studentFinanceAdditionalDueMonth(view.assignment.obligation) == *period) inView.push_back(view);
    }
  }

  // Cycle dues that fell due and that the tuition read left out: those of
  // the month shown, and earlier ones still owed, as the month projection
  // keeps earlier cycle dues.
  std::vector<FinanceDetailItem> cycleItems;
  {
    // Ids already in the tuition read are skipped, or the same cycle would be counted and listed
    // twice.
    QSet<QString> read;
    for (const auto& due : scoped.snapshot.obligations) read.insert(due.id);
    for (const auto& cycle : scoped.cycleHistory) {
      if (cycle.lifecycle != BillingObligationLifecycle::due || read.contains(cycle.id)) continue;
      const std::optional<FinancePeriod> month = sfcCycleMonth(cycle);
      bool earlier = false;
      // With March selected, a February cycle with 50 remaining is kept as earlier, a settled
      // February one is dropped, a settled March one is kept and an April one is dropped. Without
      // a period every due cycle is kept, even one with no date, and none is earlier.
      if (period) {
        if (!month) continue;
        earlier = *month < *period;
        if (*month > *period || (earlier && cycle.remainingAmount <= 0)) continue;
      }
      cycleItems.push_back(sfcCycleItem(cycle, earlier));
    }
  }

  // Figures per currency: the composer over that currency's part of each sum.
  const StudentUnifiedFinanceComposer composer;
  const auto currencies = sfcCurrenciesPresent(input, scoped, inView);
  // With one currency nothing is filtered by currency, so entries with a blank one still count.
  const bool single = currencies.size() == 1;
  for (const auto& currency : currencies) {
    const bool primary = currency == currencies.front();
    qint64 extraDue = 0;
    qint64 extraPaid = 0;
    qint64 extraRemaining = 0;
    for (const auto& view : inView) {
      if (!single && view.assignment.obligation.currency != currency) continue;
      extraDue += view.balance.amount;
      extraPaid += view.balance.paid;
      extraRemaining += view.balance.remaining;
    }
    // Tracked apart from extraRemaining because the breakdown below gets only the tuition dues and
    // knows nothing of these cycles.
    qint64 cycleEarlierRemaining = 0;
    for (const auto& item : cycleItems) {
      if (!single && item.obligation.currency != currency) continue;
      extraDue += item.balance.amount;
      extraPaid += item.balance.paid;
      extraRemaining += item.balance.remaining;
      if (item.balance.status == PaymentStatus::overdue) cycleEarlierRemaining += item.balance.remaining;
    }
    StudentFinanceBalance part;
    std::vector<SessionCycleSummary> cycles;
    std::vector<BillingObligation> dues;
    if (single) {
      part = balance;
      cycles = scoped.cycleHistory;
      dues = scoped.snapshot.obligations;
    } else {
      if (const auto it = balance.totalsByCurrency.find(currency); it != balance.totalsByCurrency.end()) {
        part.totalDue = it->second.due;
        part.totalPaid = it->second.paid;
        part.totalRemaining = it->second.remaining;
      }
      // Without a split by currency the whole credit goes to the first currency; giving it to each
      // would count it several times.
      if (balance.creditByCurrency.empty()) {
        part.credit = primary ? balance.credit : 0;
      } else if (const auto it = balance.creditByCurrency.find(currency); it != balance.creditByCurrency.end()) {
        part.credit = it->second;
      }
      // The balances are handed over for all currencies; it is the list of dues that is narrowed
      // to this one.
      part.balances = balance.balances;
      for (const auto& cycle : scoped.cycleHistory)
        if (cycle.currency == currency || (cycle.currency.isEmpty() && primary)) cycles.push_back(cycle);
      for (const auto& due : scoped.snapshot.obligations)
        if (due.currency == currency) dues.push_back(due);
    }
    const auto summary = composer.compose(extraDue, extraPaid, extraRemaining, cycles, part);
    StudentFinanceCurrencyFigures figures{.currency = currency,
                                          .totalDue = summary.totalDue,
                                          .totalPaid = summary.totalPaid,
                                          .remaining = summary.totalRemaining,
                                          .credit = summary.credit,
                                          .historicalArrears = summary.historicalArrears};
    // With 200 from the breakdown and an earlier cycle still owing 50, earlierMonthsRemaining is
    // 250.
    if (out.isCurrentMonth)
      figures.earlierMonthsRemaining =
          StudentFinancePeriodBreakdown::of(part, dues, *period).previousRemaining + cycleEarlierRemaining;
    out.figures.push_back(std::move(figures));
  }

  for (const auto& due : scoped.snapshot.obligations)
    if (const ObligationBalance* b = sfcBalanceOf(balance, due.id))
      out.items.push_back({.obligation = due, .balance = *b});
  for (const auto& view : inView)
    out.items.push_back({.obligation = view.assignment.obligation, .balance = view.balance});
  out.items.insert(out.items.end(), cycleItems.begin(), cycleItems.end());

  // Taken from the unscoped input; scopedIds narrows the payments afterwards.
  out.allocations = input.loaded.snapshot.allocations;
  if (input.additionalDues)
    out.allocations.insert(out.allocations.end(), input.additionalDues->allocations.begin(),
                           input.additionalDues->allocations.end());
  QSet<QString> scopedIds;
  for (const auto& due : scoped.snapshot.obligations) {
    scopedIds.insert(due.id);
    out.duesById.insert(due.id, due);
  }
  // Uses inScope and not inView, so a payment on an additional due of another month still finds
  // its due.
  for (const auto& view : inScope) {
    scopedIds.insert(view.assignment.obligation.id);
    out.duesById.insert(view.assignment.obligation.id, view.assignment.obligation);
  }
  if (input.payments)
    out.payments = StudentFinanceScoping::payments(*input.payments, out.allocations, scopedIds, input.scope);

  // Needed because the cycle items are already mixed into out.items, where the payable list has to
  // tell them apart.
  QSet<QString> cycleIds;
  for (const auto& item : cycleItems) cycleIds.insert(item.obligation.id);
  // A cycle is paid through its own card, whose sheet knows its quote.
  for (const auto& item : out.items)
    if (item.balance.remaining > 0 && !cycleIds.contains(item.obligation.id)) out.openItems.push_back(item);
  return out;
}

}  // namespace quorvi
