#pragma once

// Offered for reuse by other features.

#include "features/finance/presentation/bloc/finance_state.h"
#include "features/finance/presentation/bloc/payments_management_state.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_summary_header.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace quorvi {

struct StudentGroup;

/// The dues summary card's figures of one rebuild.
struct PaymentsSummaryFigures {
  /// One figure per currency, never one sum over several.
  std::vector<PaymentsDuesFigure> figures;
  /// The currency shown when there is no figure.
  QString currency;
  bool loading = false;
  friend bool operator==(const PaymentsSummaryFigures&, const PaymentsSummaryFigures&) = default;
};

/// What the payments workspace computes on every rebuild.
class PaymentsManagementView final {
public:
  PaymentsManagementView() = delete;

  /// No group and type "all": the month's base summary. Another type: the
  /// sums of the lines of that type, one figure per currency in first-seen
  /// order. A group: its finance in the group's currency (else the first),
  /// zeros in the group's currency without any, loading while it is read.
  [[nodiscard]] static PaymentsSummaryFigures filteredSummary(const PaymentsManagementState& state,
                                                              const std::vector<TeacherPaymentStudent>& items,
                                                              const std::vector<StudentGroup>& groups,
                                                              const FinancePeriodSummary& summary);
  /// The lines that pass the dues filters, in order.
  [[nodiscard]] static std::vector<TeacherPaymentStudent> filterStudentItems(
      const PaymentsManagementState& state, const std::vector<TeacherPaymentStudent>& items,
      const QString& query = {});
  /// The month's payment rows that pass the workspace's filters.
  [[nodiscard]] static std::vector<PaymentRow> buildVisibleRows(const PaymentsManagementState& state,
                                                                const FinanceLoaded& overview,
                                                                const std::vector<Student>& students,
                                                                const std::vector<StudentGroup>& groups);

  /// True for any month before the one of `now`.
  [[nodiscard]] static bool canGoToNextMonth(const QDateTime& selectedMonth, const QDateTime& now);
  /// The 1st of the month `delta` months from `selectedMonth`.
  [[nodiscard]] static QDate shiftedMonth(const QDateTime& selectedMonth, int delta);

  /// Allocated in full or in part, or reversed at all: such a payment is
  /// corrected, never deleted.
  [[nodiscard]] static bool hasFinancialActivity(const PaymentRow& row);
  /// The delete confirmation's text (plain digits, the currency after).
  [[nodiscard]] static QString deletePaymentMessage(const PaymentRow& row, bool english);
  /// The same question for any payment: the plain whole amount and its code.
  [[nodiscard]] static QString deletePaymentMessage(qint64 amount, const QString& currency,
                                                    const QString& studentName, bool english);
};

}  // namespace quorvi
