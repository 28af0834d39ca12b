/*
 * Turns dues and their allocations into money states: a balance per due, sums per currency, and
 * views of that balance from one month. BillingEngine::calculate nets the allocations per due,
 * gets each status from PaymentStatusPolicy and fills the totals. The month views take such a
 * finished balance together with its dues, match the two by id and place each entry through
 * ObligationPeriodStatusPolicy::relationFor. Nothing is kept between calls, and an entry whose due
 * is not passed along drops out of the month views.
 */
#include "features/finance/domain/services/finance_balance_rules.h"

#include <QHash>

#include <algorithm>
#include <set>

namespace quorvi {

namespace {

// The index points into the caller's vector, so it holds only while that vector lives and is not
// resized. When two dues share an id, the later one replaces the earlier.
QHash<QString, const BillingObligation*> financeRulesIndexById(const std::vector<BillingObligation>& obligations) {
  QHash<QString, const BillingObligation*> byId;
  byId.reserve(static_cast<qsizetype>(obligations.size()));
  for (const auto& o : obligations) byId.insert(o.id, &o);
  return byId;
}

// Sums and the per-currency totals of a list of balances.
void financeRulesFillTotals(StudentFinanceBalance& out, const QHash<QString, const BillingObligation*>& byId) {
  out.totalDue = out.totalPaid = out.totalRemaining = 0;
  out.totalsByCurrency.clear();
  for (const auto& b : out.balances) {
    out.totalDue += b.amount;
    out.totalPaid += b.paid;
    out.totalRemaining += b.remaining;
    // An entry without a known due still counts in the overall sums but in no currency, so the two
    // can differ.
    const BillingObligation* o = byId.value(b.obligationId);
    if (!o) continue;
    CurrencyTotals& t = out.totalsByCurrency[o->currency];
    t.due += b.amount;
    t.paid += b.paid;
    t.remaining += b.remaining;
  }
  // Set only when exactly one currency occurs; an empty list or two currencies leave it none.
  out.currency = out.totalsByCurrency.size() == 1 ? std::optional<QString>(out.totalsByCurrency.begin()->first)
                                                  : std::nullopt;
}

}  // namespace

void BillingEngine::fillTotals(StudentFinanceBalance& balance, const std::vector<BillingObligation>& obligations) {
  financeRulesFillTotals(balance, financeRulesIndexById(obligations));
}

PaymentStatus PaymentStatusPolicy::resolve(const std::optional<QDateTime>& dueDate, qint64 amount, bool exemption,
                                           qint64 paid, const std::optional<QDateTime>& asOf) {
  // The order decides: an exemption wins over everything, and a payment wins over the due date.
  // With 100 owed, 40 paid and the date past, the answer is partial, not overdue.
  if (exemption) return PaymentStatus::exempt;
  if (amount <= 0) return PaymentStatus::noDue;
  if (paid > 0 && paid >= amount) return PaymentStatus::paid;
  if (paid > 0) return PaymentStatus::partial;
  const QDateTime now = asOf.value_or(QDateTime::currentDateTime());
  // The date must lie strictly before now, so a due falling due at this very moment is still
  // pending, as is one without a date.
  if (!dueDate || !(*dueDate < now)) return PaymentStatus::pending;
  return PaymentStatus::overdue;
}

PaymentStatus PaymentStatusPolicy::aggregate(std::span<const PaymentStatus> statuses) {
  if (statuses.empty()) return PaymentStatus::pending;
  std::vector<PaymentStatus> rest;
  for (PaymentStatus s : statuses)
    if (s != PaymentStatus::noDue) rest.push_back(s);
  // Has to come before the checks below, since all_of is true for an empty list and would answer
  // exempt.
  if (rest.empty()) return PaymentStatus::noDue;
  const auto all = [&](auto pred) { return std::ranges::all_of(rest, pred); };
  const auto any = [&](PaymentStatus wanted) { return std::ranges::find(rest, wanted) != rest.end(); };
  if (all([](PaymentStatus s) { return s == PaymentStatus::exempt; })) return PaymentStatus::exempt;
  if (any(PaymentStatus::overdue)) return PaymentStatus::overdue;
  if (any(PaymentStatus::partial)) return PaymentStatus::partial;
  // Exempt dues do not hold back a paid set: paid with exempt gives paid, while paid with pending
  // falls through to pending.
  if (all([](PaymentStatus s) { return s == PaymentStatus::paid || s == PaymentStatus::exempt; }))
    return PaymentStatus::paid;
  return PaymentStatus::pending;
}

qint64 BillingEngine::remainingFor(qint64 amount, qint64 paid) {
  // The upper bound is raised to 0 for a negative amount because std::clamp needs low <= high. Of
  // 100 with 130 paid, -30 becomes 0; with -20 paid net, 120 becomes 100.
  return std::clamp(amount - paid, qint64{0}, std::max(amount, qint64{0}));
}

qint64 BillingEngine::creditFor(qint64 allocated, qint64 paid, qint64 reversed) {
  return std::clamp(paid - allocated - reversed, qint64{0}, std::max(paid, qint64{0}));
}

StudentFinanceBalance BillingEngine::calculate(const std::vector<PaymentAllocation>& allocations,
                                               qint64 legacyUnallocated,
                                               const std::vector<BillingObligation>& obligations, qint64 allocated,
                                               qint64 paid, qint64 reversed, const std::optional<QDateTime>& asOf) {
  QHash<QString, qint64> netByDue;
  // Several allocations to one due add up net of reversals: 100 with 30 reversed, plus 50, gives
  // 120.
  for (const auto& a : allocations) netByDue[a.obligationId] += a.amount - a.reversedAmount;
  // Read once, so every due in the run is judged by the same moment.
  const QDateTime now = asOf.value_or(QDateTime::currentDateTime());
  StudentFinanceBalance out;
  out.balances.reserve(obligations.size());
  for (const auto& o : obligations) {
    const qint64 duePaid = netByDue.value(o.id, 0);
    out.balances.push_back(ObligationBalance{o.id, o.adjustedAmount, duePaid,
                                             remainingFor(o.adjustedAmount, duePaid),
                                             PaymentStatusPolicy::resolve(o.dueDate, o.adjustedAmount,
                                                                          o.exemptionSnapshot, duePaid, now)});
  }
  financeRulesFillTotals(out, financeRulesIndexById(obligations));
  out.credit = creditFor(allocated, paid, reversed);
  out.legacyUnallocated = legacyUnallocated;
  return out;
}

bool CurrentLessonObligationPolicy::includes(const BillingObligation& o) {
  // The mode check must come first, as the switch reads billingMode without testing it again.
  if (o.category != FinanceCategory::tuition || !o.billingMode) return false;
  switch (o.sourceType) {
    case BillingSourceType::monthlyPeriod: return *o.billingMode == BillingMode::monthly;
    case BillingSourceType::session: return *o.billingMode == BillingMode::perSession;
    case BillingSourceType::cycle:
      return *o.billingMode == BillingMode::postpaidSessionCycle && o.lifecycle == BillingObligationLifecycle::due;
    default: return false;
  }
}

ObligationPeriodRelation ObligationPeriodStatusPolicy::relationFor(const BillingObligation& obligation,
                                                                   const FinancePeriod& period) {
  const auto own = FinancePeriod::tryFromObligation(obligation);
  if (!own) return ObligationPeriodRelation::unspecified;
  if (*own < period) return ObligationPeriodRelation::previous;
  if (*own > period) return ObligationPeriodRelation::future;
  return ObligationPeriodRelation::current;
}

ObligationPeriodStatus ObligationPeriodStatusPolicy::resolve(const ObligationBalance& balance,
                                                             const BillingObligation& obligation,
                                                             const FinancePeriod& period) {
  // Nothing left to pay counts as paid whatever the month, including a due of 0. With money left,
  // a due without a month takes the default branch below.
  if (balance.remaining < 1) return ObligationPeriodStatus::paid;
  switch (relationFor(obligation, period)) {
    case ObligationPeriodRelation::previous: return ObligationPeriodStatus::overdue;
    case ObligationPeriodRelation::future: return ObligationPeriodStatus::upcoming;
    default: return ObligationPeriodStatus::due;
  }
}

StudentFinancePeriodProjection StudentFinancePeriodProjector::project(const StudentFinanceBalance& balance,
                                                                      bool includeUnpaidArrears,
                                                                      const std::vector<BillingObligation>& obligations,
                                                                      const FinancePeriod& period) {
  const auto byId = financeRulesIndexById(obligations);
  StudentFinancePeriodProjection out;
  std::set<QString> kept;
  for (const auto& entry : balance.balances) {
    const BillingObligation* o = byId.value(entry.obligationId);
    if (!o) continue;
    const auto relation = ObligationPeriodStatusPolicy::relationFor(*o, period);
    // Future dues drop out whatever the flag says. An earlier month's due stays only with money
    // owed, and then needs the flag unless it comes from a cycle.
    const bool keep = relation == ObligationPeriodRelation::current ||
                      relation == ObligationPeriodRelation::unspecified ||
                      (relation == ObligationPeriodRelation::previous && entry.remaining > 0 &&
                       (includeUnpaidArrears || o->sourceType == BillingSourceType::cycle));
    if (!keep) continue;
    ObligationBalance shown = entry;
    const auto monthStatus = ObligationPeriodStatusPolicy::resolve(entry, *o, period);
    // The month overrides the status made from the due date: a due belonging to March, 100 with 40
    // paid, turns from partial to overdue when seen from April.
    if (monthStatus == ObligationPeriodStatus::overdue) shown.status = PaymentStatus::overdue;
    if (monthStatus == ObligationPeriodStatus::upcoming) shown.status = PaymentStatus::pending;
    out.balance.balances.push_back(shown);
    kept.insert(entry.obligationId);
  }
  // Must follow the loop, as the totals cover the kept entries only; the credit below is copied
  // whole, not cut to the month.
  financeRulesFillTotals(out.balance, byId);
  out.balance.credit = balance.credit;
  out.balance.legacyUnallocated = balance.legacyUnallocated;
  out.balance.creditByCurrency = balance.creditByCurrency;
  out.balance.legacyByCurrency = balance.legacyByCurrency;
  for (const auto& o : obligations)
    if (kept.contains(o.id)) out.obligations.push_back(o);
  return out;
}

StudentFinancePeriodBreakdown StudentFinancePeriodBreakdown::of(const StudentFinanceBalance& balance,
                                                                const std::vector<BillingObligation>& obligations,
                                                                const FinancePeriod& period) {
  const auto byId = financeRulesIndexById(obligations);
  StudentFinancePeriodBreakdown out{.period = period};
  for (const auto& entry : balance.balances) {
    const BillingObligation* o = byId.value(entry.obligationId);
    if (!o) continue;
    switch (ObligationPeriodStatusPolicy::relationFor(*o, period)) {
      // Only the open part of earlier months is carried; what was paid on them appears nowhere
      // here. Future months add nothing.
      case ObligationPeriodRelation::previous: out.previousRemaining += entry.remaining; break;
      case ObligationPeriodRelation::future: break;
      default:
        out.due += entry.amount;
        out.paid += entry.paid;
        out.remaining += entry.remaining;
    }
  }
  return out;
}

}  // namespace quorvi
