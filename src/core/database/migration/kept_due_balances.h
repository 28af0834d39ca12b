#pragma once

#include <QString>

#include <vector>

namespace quorvi {

class DatabaseConnection;

/// What is left to pay on each due (its adjusted amount less its live
/// allocations from live payments, net of their live reversals, clamped to
/// 0..amount), kept in `due_balances` for the dues with something left, so
/// the overdue balances read only the unsettled dues instead of summing the
/// allocations of every due of the account.
///
/// Triggers stored in the file keep a due's row current in the same
/// transaction as any write to dues, allocations, their reversals or
/// payments, whichever connection or path makes it: each recomputes the
/// dues it touches from their own rows, over the ledger's indexes.
class KeptDueBalances final {
public:
  KeptDueBalances() = delete;

  /// Creates the table and the triggers that are missing; true when
  /// anything was created (the rows may then lag the ledger).
  static bool install(DatabaseConnection& db);
  /// Recomputes every row from the ledger.
  static void refill(DatabaseConnection& db);
  /// install(), and refill() when anything had to be created. Runs in one
  /// transaction.
  static void ensure(DatabaseConnection& db);

  /// A due whose kept remainder differs from the ledger's (0 when no row).
  struct Difference {
    QString obligationId;
    qint64 kept = 0;
    qint64 summed = 0;
    friend bool operator==(const Difference&, const Difference&) = default;
  };
  /// Every difference between the kept rows and the ledger (none when they
  /// agree); reads the whole ledger.
  [[nodiscard]] static std::vector<Difference> differences(DatabaseConnection& db);
};

}  // namespace quorvi
