#pragma once

#include "core/database/tables/ledger_tables.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"
#include "features/finance/presentation/widgets/student_finance/finance_detail_item.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// A student's money figures in one currency, additional dues included.
struct StudentFinanceCurrencyFigures {
  QString currency;
  qint64 totalDue = 0;
  qint64 totalPaid = 0;
  qint64 remaining = 0;
  qint64 credit = 0;
  qint64 historicalArrears = 0;
  /// The part of `remaining` owed on earlier months; 0 unless the current
  /// month is shown.
  qint64 earlierMonthsRemaining = 0;
  friend bool operator==(const StudentFinanceCurrencyFigures&, const StudentFinanceCurrencyFigures&) = default;
};

/// What the student finance section reads to draw one month.
struct StudentFinanceContentInput {
  QString studentId;
  /// The student's own currency: its figures come first.
  QString currency;
  StudentFinanceScope scope = StudentFinanceScope::all;
  StudentFinanceLoaded loaded;
  /// None while the additional dues are not loaded (or failed).
  std::optional<StudentAdditionalDuesResult> additionalDues;
  /// None while the payments are not loaded (or failed).
  std::optional<std::vector<Payment>> payments;
  QDate today;
};

struct StudentFinanceContentModel {
  StudentFinanceLoaded scoped;
  bool isCurrentMonth = false;
  /// One entry per currency present, the student's first; never empty.
  std::vector<StudentFinanceCurrencyFigures> figures;
  /// Tuition dues with a balance, the additional dues of the month, then
  /// the session-cycle dues the tuition read does not carry (a prepaid
  /// package): the month's, and earlier ones still owed.
  std::vector<FinanceDetailItem> items;
  /// The items with something remaining, in the same order; a cycle due
  /// of the last kind is paid through its cycle card, not here.
  std::vector<FinanceDetailItem> openItems;
  std::vector<Payment> payments;
  std::vector<PaymentAllocation> allocations;
  /// The scoped dues and the dues of every additional due in scope.
  QHash<QString, BillingObligation> duesById;

  [[nodiscard]] bool canSettle() const { return !openItems.empty(); }
  [[nodiscard]] const StudentFinanceCurrencyFigures& primary() const { return figures.front(); }
};

/// Which banner one currency's figures give.
enum class StudentFinanceBannerCase { currentlyOwed, remaining, paidInFull, noDues };

[[nodiscard]] StudentFinanceBannerCase studentFinanceBannerCase(const StudentFinanceCurrencyFigures& figures,
                                                                bool hasItems, bool isCurrentMonth);

/// The month of an additional due: its target month, else its due date's,
/// else its creation's.
[[nodiscard]] FinancePeriod studentFinanceAdditionalDueMonth(const BillingObligation& due);

/// All the arithmetic of the student finance section, apart from any view.
[[nodiscard]] StudentFinanceContentModel buildStudentFinanceContent(const StudentFinanceContentInput& input);

}  // namespace quorvi
