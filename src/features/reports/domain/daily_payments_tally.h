#pragma once

#include "core/database/tables/ledger_tables.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The payments of one method; `amount` is net of reversals.
struct DailyTallyMethodTotal {
  /// None for payments without a method.
  std::optional<QString> method;
  int count = 0;
  qint64 amount = 0;
  friend bool operator==(const DailyTallyMethodTotal&, const DailyTallyMethodTotal&) = default;
};

struct DailyTallyEntry {
  /// "—" when the student has no name entry.
  QString studentName;
  QDateTime paidAt;
  std::optional<QString> method;
  qint64 netAmount = 0;
  /// Some part of the payment was reversed.
  bool reversed = false;
  friend bool operator==(const DailyTallyEntry&, const DailyTallyEntry&) = default;
};

/// One cash day's payments per method, after what was reversed; amounts in
/// whole units of the base currency.
struct DailyPaymentsTally {
  /// The day's first moment.
  QDateTime day;
  int paymentCount = 0;
  int payerCount = 0;
  qint64 grossTotal = 0;
  qint64 reversedTotal = 0;
  /// Most payments first; equal counts in the order first met.
  std::vector<DailyTallyMethodTotal> methodTotals;
  /// Newest first.
  std::vector<DailyTallyEntry> entries;

  [[nodiscard]] qint64 netTotal() const { return grossTotal - reversedTotal; }

  /// `reversedByPayment`: what was reversed of each payment so far, in the
  /// payment's own currency (absent: nothing).
  [[nodiscard]] static DailyPaymentsTally build(const QDateTime& day, const std::vector<Payment>& payments,
                                                const QHash<QString, qint64>& reversedByPayment,
                                                const QHash<QString, QString>& studentNames);

  friend bool operator==(const DailyPaymentsTally&, const DailyPaymentsTally&) = default;
};

}  // namespace quorvi
