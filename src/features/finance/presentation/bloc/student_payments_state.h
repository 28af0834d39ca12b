#pragma once

#include "core/database/tables/ledger_tables.h"

#include <QHash>
#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

struct StudentPaymentsInitial {
  friend bool operator==(const StudentPaymentsInitial&, const StudentPaymentsInitial&) = default;
};
struct StudentPaymentsLoading {
  friend bool operator==(const StudentPaymentsLoading&, const StudentPaymentsLoading&) = default;
};
/// The student's live payments, newest paid first, with what was taken back
/// of each.
struct StudentPaymentsLoaded {
  std::vector<Payment> payments;
  QHash<QString, qint64> reversedByPayment;

  /// The payment's reversed amount reaches its amount.
  [[nodiscard]] bool isCancelled(const Payment& payment) const;

  friend bool operator==(const StudentPaymentsLoaded&, const StudentPaymentsLoaded&) = default;
};
struct StudentPaymentsError {
  QString message;
  friend bool operator==(const StudentPaymentsError&, const StudentPaymentsError&) = default;
};

using StudentPaymentsState =
    std::variant<StudentPaymentsInitial, StudentPaymentsLoading, StudentPaymentsLoaded, StudentPaymentsError>;

}  // namespace quorvi
