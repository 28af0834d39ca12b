/*
 * Holds one read's history as an immutable shared snapshot and filters it on demand.
 */
#include "features/finance/presentation/bloc/payment_history/student_payment_history_state.h"

namespace quorvi {

StudentPaymentHistoryLoaded::StudentPaymentHistoryLoaded(StudentPaymentHistorySnapshot read,
                                                         StudentPaymentHistoryFilter selected)
    : snapshot(std::make_shared<const StudentPaymentHistorySnapshot>(std::move(read))), filter(selected) {}

// A null pointer becomes an empty snapshot, since the methods below dereference it unchecked.
StudentPaymentHistoryLoaded::StudentPaymentHistoryLoaded(std::shared_ptr<const StudentPaymentHistorySnapshot> read,
                                                         StudentPaymentHistoryFilter selected)
    : snapshot(read ? std::move(read) : std::make_shared<const StudentPaymentHistorySnapshot>()), filter(selected) {}

StudentPaymentHistoryLoaded StudentPaymentHistoryLoaded::copyWith(StudentPaymentHistoryFilter selected) const {
  return StudentPaymentHistoryLoaded(snapshot, selected);
}

// Filters anew on each call; the pointers stay valid only while some state still holds the
// snapshot.
std::vector<const StudentPaymentHistoryEntry*> StudentPaymentHistoryLoaded::visiblePayments() const {
  std::vector<const StudentPaymentHistoryEntry*> kept;
  kept.reserve(snapshot->entries.size());
  for (const StudentPaymentHistoryEntry& entry : snapshot->entries) {
    if (entry.matches(filter)) kept.push_back(&entry);
  }
  return kept;
}

bool operator==(const StudentPaymentHistoryLoaded& a, const StudentPaymentHistoryLoaded& b) {
  if (a.filter != b.filter) return false;
  // Comparing pointers first settles states of the same read without walking the entries; separate
  // reads are compared by content.
  return a.snapshot == b.snapshot || *a.snapshot == *b.snapshot;
}

}  // namespace quorvi
