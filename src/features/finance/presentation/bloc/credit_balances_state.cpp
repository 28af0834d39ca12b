/*
 * Derives new credit balance states and the list to display from them. copyWith applies a set of
 * changes to a copy; visibleEntries then filters and sorts without touching the stored entries, so
 * dropping a filter brings the hidden ones back.
 */
#include "features/finance/presentation/bloc/credit_balances_state.h"

#include "core/utils/search_text.h"

#include <algorithm>

namespace quorvi {

CreditBalancesState CreditBalancesState::copyWith(const Changes& c) const {
  CreditBalancesState next = *this;
  if (c.entries) next.entries = *c.entries;
  if (c.searchQuery) next.searchQuery = *c.searchQuery;
  if (c.sort) next.sort = *c.sort;
  // An absent optional means unchanged and cannot say "set to none"; the clear flags below do
  // that. They run last, so a flag wins over a value given in the same change.
  if (c.groupId) next.groupId = c.groupId;
  if (c.currency) next.currency = c.currency;
  if (c.isLoading) next.isLoading = *c.isLoading;
  if (c.errorMessage) next.errorMessage = c.errorMessage;
  if (c.clearGroup) next.groupId.reset();
  if (c.clearCurrency) next.currency.reset();
  if (c.clearError) next.errorMessage.reset();
  return next;
}

std::vector<StudentCreditSummary> CreditBalancesState::visibleEntries() const {
  const QString q = SearchText::normalize(searchQuery.trimmed());
  // Sorts light pairs of lowered name and pointer, so each name is lowered once and the entries
  // are copied only at the end. The pointers hold because entries does not change meanwhile.
  std::vector<std::pair<QString, const StudentCreditSummary*>> kept;
  for (const auto& entry : entries) {
    if (!SearchText::matchesNormalized(entry.studentName, q)) continue;
    if (groupId && !entry.groupIds.contains(*groupId)) continue;
    if (currency && entry.currency != *currency) continue;
    kept.emplace_back(entry.studentName.toLower(), &entry);
  }
  const auto byKey = [this](const auto& a, const auto& b) {
    const StudentCreditSummary& x = *a.second;
    const StudentCreditSummary& y = *b.second;
    // Equal keys leave the switch and are ordered by name: with `highest`, credits b 50, c 80 and
    // a 50 come out as c, a, b.
    switch (sort) {
      case CreditBalancesSort::highest:
        if (x.availableCredit != y.availableCredit) return x.availableCredit > y.availableCredit;
        break;
      case CreditBalancesSort::lowest:
        if (x.availableCredit != y.availableCredit) return x.availableCredit < y.availableCredit;
        break;
      case CreditBalancesSort::newest:
        if (x.latestPaymentAt != y.latestPaymentAt) return x.latestPaymentAt > y.latestPaymentAt;
        break;
      case CreditBalancesSort::studentName: break;
    }
    return a.first < b.first;
  };
  std::stable_sort(kept.begin(), kept.end(), byKey);
  std::vector<StudentCreditSummary> out;
  out.reserve(kept.size());
  for (const auto& [name, entry] : kept) out.push_back(*entry);
  return out;
}

QStringList CreditBalancesState::currencies() const {
  QStringList codes;
  for (const auto& entry : entries) {
    if (!codes.contains(entry.currency)) codes.push_back(entry.currency);
  }
  codes.sort();
  return codes;
}

}  // namespace quorvi
