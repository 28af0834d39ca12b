#pragma once

#include "features/finance/presentation/bloc/finance_state.h"
#include "features/finance/presentation/bloc/payment_row.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

struct StudentGroup;
struct WorkspaceCredit;

/// Turns the month's payments into view rows, newest paid first; payments
/// below 1 are left out.
class PaymentsRowsBuilder final {
public:
  PaymentsRowsBuilder() = delete;

  /// With `keep`, only the rows it takes. `keep` may read the row's student,
  /// group, type, category, target month, amount, currency, method and paid
  /// time; it is asked before the rest of the row is built, so the dropped
  /// rows cost no copies.
  [[nodiscard]] static std::vector<PaymentRow> build(const QString& baseCurrency,
                                                     const std::vector<WorkspaceCredit>& credits,
                                                     const std::vector<StudentGroup>& groups,
                                                     const std::vector<Payment>& payments,
                                                     const std::vector<FinanceStudentRow>& studentRows,
                                                     const QHash<QString, qint64>& reversedByPayment,
                                                     const std::vector<Student>& students,
                                                     const std::function<bool(const PaymentRow&)>& keep = {});

  /// The key rows are ordered by (larger is newer).
  [[nodiscard]] static qint64 paidAtSortKey(const QDateTime& paidAt);

  /// `base` less round(reversed × base / amount), halves away from zero;
  /// `base` itself when nothing was reversed or the amount is 0.
  [[nodiscard]] static qint64 netBaseAmount(qint64 amount, qint64 base, qint64 reversed);
};

}  // namespace quorvi
