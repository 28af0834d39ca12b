#pragma once

#include <QString>

#include <vector>

namespace quorvi {

class DatabaseConnection;

/// Each student's credit per currency (live ledger payments, less what
/// their live allocations hold net of allocation reversals, less the
/// payments' own reversals), kept in `student_credit_balances` so the credit
/// list reads one row per student instead of summing every payment.
///
/// Triggers stored in the file keep a student's row current in the same
/// transaction as any write to payments, allocations or reversals, whichever
/// connection or path makes it: each recomputes that student's row from
/// their own rows, over the ledger's indexes.
class KeptCreditBalances final {
public:
  KeptCreditBalances() = delete;

  /// Creates the table, its index and the triggers that are missing; true
  /// when anything was created (the rows may then lag the ledger).
  static bool install(DatabaseConnection& db);
  /// Recomputes every row from the ledger.
  static void refill(DatabaseConnection& db);
  /// install(), and refill() when anything had to be created: a file whose
  /// table or triggers went missing (a new file, a rebuilt table) is
  /// brought back in line. Runs in one transaction.
  static void ensure(DatabaseConnection& db);

  /// A student and currency whose kept row differs from the ledger's sum.
  struct Difference {
    QString studentId;
    QString currency;
    qint64 kept = 0;
    qint64 summed = 0;
    friend bool operator==(const Difference&, const Difference&) = default;
  };
  /// Every difference between the kept rows and the ledger (none when they
  /// agree); reads the whole ledger.
  [[nodiscard]] static std::vector<Difference> differences(DatabaseConnection& db);
};

}  // namespace quorvi
