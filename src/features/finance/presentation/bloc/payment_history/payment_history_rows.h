#pragma once

#include "features/finance/domain/entities/student_payment_history.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace quorvi {

struct StudentPaymentHistoryLoaded;

/// One line of the grouped payment list: a month's header, or one payment
/// under it.
struct PaymentHistoryRow {
  enum class Kind { month, payment };
  Kind kind = Kind::payment;
  /// The month's first day at local midnight.
  QDateTime month;
  /// Header only: the month's live payments in the screen's currency.
  qint64 monthTotal = 0;
  /// Payment only: the entry, owned by the loaded state's snapshot.
  const StudentPaymentHistoryEntry* entry = nullptr;

  friend bool operator==(const PaymentHistoryRow&, const PaymentHistoryRow&) = default;
};

/// The visible payments newest first, grouped by the local calendar month of
/// their paid-at time, newest month first. A month's total leaves out
/// deleted payments and those in another currency than `currency`.
[[nodiscard]] std::vector<PaymentHistoryRow> buildPaymentHistoryRows(const StudentPaymentHistoryLoaded& state,
                                                                     const QString& currency);

/// The local month of a time: its first day at midnight.
[[nodiscard]] QDateTime paymentHistoryMonthOf(const QDateTime& time);

}  // namespace quorvi
