#pragma once

#include "features/finance/domain/entities/student_payment_history.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace quorvi {

struct StudentPaymentHistoryInitial {
  friend bool operator==(const StudentPaymentHistoryInitial&, const StudentPaymentHistoryInitial&) = default;
};
struct StudentPaymentHistoryLoading {
  friend bool operator==(const StudentPaymentHistoryLoading&, const StudentPaymentHistoryLoading&) = default;
};

/// The history as read when the page opened, with the chip's filter. The
/// snapshot is shared between the states of one read, so a chip change
/// copies nothing.
struct StudentPaymentHistoryLoaded {
  std::shared_ptr<const StudentPaymentHistorySnapshot> snapshot;
  StudentPaymentHistoryFilter filter = StudentPaymentHistoryFilter::all;

  StudentPaymentHistoryLoaded(StudentPaymentHistorySnapshot read, StudentPaymentHistoryFilter selected);
  StudentPaymentHistoryLoaded(std::shared_ptr<const StudentPaymentHistorySnapshot> read,
                              StudentPaymentHistoryFilter selected);

  [[nodiscard]] StudentPaymentHistoryLoaded copyWith(StudentPaymentHistoryFilter selected) const;
  /// The entries the filter keeps, in the snapshot's order.
  [[nodiscard]] std::vector<const StudentPaymentHistoryEntry*> visiblePayments() const;

  friend bool operator==(const StudentPaymentHistoryLoaded& a, const StudentPaymentHistoryLoaded& b);
};

struct StudentPaymentHistoryError {
  QString message;
  friend bool operator==(const StudentPaymentHistoryError&, const StudentPaymentHistoryError&) = default;
};

using StudentPaymentHistoryState = std::variant<StudentPaymentHistoryInitial, StudentPaymentHistoryLoading,
                                                StudentPaymentHistoryLoaded, StudentPaymentHistoryError>;

}  // namespace quorvi
