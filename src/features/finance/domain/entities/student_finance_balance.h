#pragma once

#include "features/finance/domain/entities/billing_obligation.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace quorvi {

/// The due, paid and remaining sums of the dues of one currency.
struct CurrencyTotals {
  qint64 due = 0;
  qint64 paid = 0;
  qint64 remaining = 0;
  friend bool operator==(const CurrencyTotals&, const CurrencyTotals&) = default;
};

/// The money state of one student. The single totals add amounts as they
/// stand; they mean one sum of money only when `currency` is set, which is
/// when exactly one currency takes part. `totalsByCurrency` holds the
/// per-currency sums of the dues in every case; `creditByCurrency` and
/// `legacyByCurrency` those of the credit and the legacy amount, where the
/// reads fill them.
struct StudentFinanceBalance {
  qint64 totalDue = 0;
  qint64 totalPaid = 0;
  qint64 totalRemaining = 0;
  qint64 credit = 0;
  qint64 legacyUnallocated = 0;
  std::vector<ObligationBalance> balances;
  std::map<QString, CurrencyTotals> totalsByCurrency;
  std::optional<QString> currency;
  std::map<QString, qint64> creditByCurrency;
  std::map<QString, qint64> legacyByCurrency;

  friend bool operator==(const StudentFinanceBalance&, const StudentFinanceBalance&) = default;
};

}  // namespace quorvi
