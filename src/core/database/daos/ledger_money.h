#pragma once

// The one bound of every money column, and arithmetic on amounts that
// refuses instead of wrapping around.
#include "core/database/daos/ledger_errors.h"

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>

namespace quorvi {

/// No money column takes an amount beyond 10^15 whole units, either sign:
/// far above any real amount, and thousands of such amounts still sum
/// inside 64 bits, so SQL sums over the ledger cannot overflow.
inline constexpr qint64 kLedgerMoneyLimit = 1'000'000'000'000'000;

/// A format error when the amount is beyond the bound; every writer of a
/// money column calls it before any database access.
inline void checkLedgerMoney(qint64 amount) {
  if (amount > kLedgerMoneyLimit || amount < -kLedgerMoneyLimit)
    throw LedgerFormatError(QStringLiteral("Amount exceeds the largest amount the ledger holds."),
                            LedgerRefusal::amountBeyondLimit);
}

inline void checkLedgerMoney(const std::optional<qint64>& amount) {
  if (amount) checkLedgerMoney(*amount);
}

/// amount × rate in whole units of the base currency, halves away from zero;
/// a format error where the result leaves the ledger's bound.
[[nodiscard]] inline qint64 ledgerAmountInBase(qint64 amount, double rate) {
  const double value = static_cast<double>(amount) * rate;
  if (!std::isfinite(value) || std::abs(value) > static_cast<double>(kLedgerMoneyLimit))
    throw LedgerFormatError(QStringLiteral("Amount exceeds the largest amount the ledger holds."),
                            LedgerRefusal::amountBeyondLimit);
  return std::llround(value);
}

/// a + b, or a format error where the sum does not fit in 64 bits.
[[nodiscard]] inline qint64 ledgerSum(qint64 a, qint64 b) {
  constexpr qint64 top = std::numeric_limits<qint64>::max();
  constexpr qint64 bottom = std::numeric_limits<qint64>::min();
  if ((b > 0 && a > top - b) || (b < 0 && a < bottom - b))
    throw LedgerFormatError(QStringLiteral("Amounts add up beyond what the ledger holds."),
                            LedgerRefusal::amountBeyondLimit);
  return a + b;
}

/// Whether `amount` is more than `owed` less `held`, computed without
/// wrapping even for values an older file may hold.
[[nodiscard]] inline bool exceedsRemainder(qint64 amount, qint64 owed, qint64 held) {
  constexpr qint64 top = std::numeric_limits<qint64>::max();
  constexpr qint64 bottom = std::numeric_limits<qint64>::min();
  if (held < 0 && owed > top + held) return false;  // the rest is beyond any amount
  if (held > 0 && owed < bottom + held) return true;
  return amount > owed - held;
}

}  // namespace quorvi
