/*
 * Works out what credit remains per payment and adds it up per currency. Deleted payments stay in
 * the lists but add no money, and legacy amounts are kept apart from the remaining credit.
 */
#include "features/finance/domain/entities/student_credit_ledger.h"

#include <algorithm>

namespace quorvi {

namespace {

// The upper bound is raised to at least 0 because std::clamp is undefined when high is below low,
// as a negative amount would make it.
qint64 creditLedgerClamp(qint64 value, qint64 high) { return std::clamp<qint64>(value, 0, std::max<qint64>(high, 0)); }

}  // namespace

qint64 CreditAllocationTrace::effectiveAmount() const {
  return isDeleted ? 0 : creditLedgerClamp(amount - reversedAmount, amount);
}

// For an amount of 100 with 70 allocated and 50 reversed, the difference is -20 and the result is
// 0.
qint64 CreditPaymentTrace::remainingAmount() const {
  return isDeleted ? 0 : creditLedgerClamp(amount - allocatedAmount - reversedAmount, amount);
}

std::vector<CreditPaymentTrace> StudentCreditLedger::contributingPayments() const {
  std::vector<CreditPaymentTrace> out;
  for (const auto& p : payments)
    if (p.remainingAmount() > 0) out.push_back(p);
  return out;
}

StudentCreditLedger StudentCreditLedger::forCurrency(const QString& currency) const {
  StudentCreditLedger out;
  for (const auto& p : payments) {
    if (p.currency != currency) continue;
    out.payments.push_back(p);
    if (p.isDeleted) continue;
    out.totalPaid += p.amount;
    out.totalAllocated += p.allocatedAmount;
    out.totalReversed += p.reversedAmount;
    // Each payment clamped by itself: one payment's excess never hides
    // another's credit.
    out.remainingCredit += p.remainingAmount();
  }
  if (const auto it = legacyByCurrency.find(currency); it != legacyByCurrency.end()) {
    out.legacyByCurrency.emplace(it->first, it->second);
    out.legacyUnallocated = it->second;
  }
  // Runs last because it reads the payments and legacy amounts copied above.
  out.summarizeByCurrency();
  return out;
}

void StudentCreditLedger::summarizeByCurrency() {
  totalsByCurrency.clear();
  for (const auto& p : payments) {
    // Looked up before the deleted check, so a currency with only deleted payments still gets a
    // zero entry and counts when deciding whether there is a single currency.
    CreditCurrencyTotals& t = totalsByCurrency[p.currency];
    if (p.isDeleted) continue;
    t.paid += p.amount;
    t.allocated += p.allocatedAmount;
    t.reversed += p.reversedAmount;
    t.remainingCredit += p.remainingAmount();
  }
  for (const auto& [code, amount] : legacyByCurrency) totalsByCurrency[code].legacy += amount;
  currency = totalsByCurrency.size() == 1 ? std::optional<QString>(totalsByCurrency.begin()->first) : std::nullopt;
}

QStringList StudentCreditLedger::currencies() const {
  QStringList out;
  for (const auto& p : payments)
    if (!out.contains(p.currency)) out << p.currency;
  for (const auto& [currency, amount] : legacyByCurrency)
    if (!out.contains(currency)) out << currency;
  return out;
}

}  // namespace quorvi
