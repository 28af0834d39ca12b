/*
 * Flattens a loaded payment history into month headers and payments by sorting the visible entries
 * once and walking them in a single pass. Payment rows hold raw pointers into the state's
 * snapshot, so the rows must not outlive it.
 */
#include "features/finance/presentation/bloc/payment_history/payment_history_rows.h"

#include "features/finance/presentation/bloc/payment_history/student_payment_history_state.h"

#include <algorithm>

namespace quorvi {

QDateTime paymentHistoryMonthOf(const QDateTime& time) {
  const QDate day = time.toLocalTime().date();
  return QDate(day.year(), day.month(), 1).startOfDay();
}

std::vector<PaymentHistoryRow> buildPaymentHistoryRows(const StudentPaymentHistoryLoaded& state,
                                                       const QString& currency) {
  std::vector<const StudentPaymentHistoryEntry*> visible = state.visiblePayments();
  // Stable, so payments with the same paid-at time keep the snapshot's order.
  std::stable_sort(visible.begin(), visible.end(),
                   [](const StudentPaymentHistoryEntry* a, const StudentPaymentHistoryEntry* b) {
                     return a->paidAt > b->paidAt;
                   });
  std::vector<PaymentHistoryRow> rows;
  rows.reserve(visible.size() + visible.size() / 4 + 1);
  // An index rather than a reference, because push_back may reallocate the rows.
  std::size_t header = 0;
  // Months are compared by their local year and month, read once per entry.
  int shownKey = -1;
  for (const StudentPaymentHistoryEntry* entry : visible) {
    const QDate local = entry->paidAt.toLocalTime().date();
    // One distinct number per calendar month: December 2024 gives 24300, January 2025 gives 24301.
    const int key = local.year() * 12 + local.month();
    if (key != shownKey) {
      shownKey = key;
      header = rows.size();
      rows.push_back({PaymentHistoryRow::Kind::month, QDate(local.year(), local.month(), 1).startOfDay(), 0, nullptr});
    }
    if (!entry->isDeleted && entry->currency == currency) rows[header].monthTotal += entry->amount;
    rows.push_back({PaymentHistoryRow::Kind::payment, rows[header].month, 0, entry});
  }
  return rows;
}

}  // namespace quorvi
