#pragma once

#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/domain/entities/student_finance_balance.h"

#include <QString>

#include <map>

namespace quorvi {

/// One student's figures of one month, from that month's report. `amount`,
/// `paid`, `remaining` and `credit` are in the report's base currency, each
/// row converted as the report converts it, so they add up to the report's
/// totals; `totalsByCurrency` holds the same sums in each due's own
/// currency, including currencies the base figures leave out for lack of a
/// rate (`unconvertedCurrencies`).
struct StudentFinanceIndicator {
  QString studentId;
  qint64 amount = 0;
  qint64 paid = 0;
  qint64 remaining = 0;
  /// The student's credit in the month's report; 0 when it has none.
  qint64 credit = 0;
  PaymentStatus status = PaymentStatus::noDue;
  QString baseCurrency;
  std::map<QString, CurrencyTotals> totalsByCurrency;
  /// Currencies of the student's dues that have no rate to the base.
  QStringList unconvertedCurrencies;

  friend bool operator==(const StudentFinanceIndicator&, const StudentFinanceIndicator&) = default;
};

}  // namespace quorvi
