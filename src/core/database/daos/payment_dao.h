#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/ledger_tables.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The `payments` table outside the ledger writes: reads of one payment, a
/// student's, a period's, a workspace month's and a cash day's payments,
/// and soft deletion and restoring. Never touches allocations or reversals;
/// the checks before a delete are the caller's.
class PaymentDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Deleted rows included.
  [[nodiscard]] std::optional<Payment> getPaymentById(const QString& id);
  /// Live payments, newest `paid_at` first.
  [[nodiscard]] std::vector<Payment> getPaymentsByStudent(const QString& studentId);
  /// Deleted rows included, newest `paid_at` first.
  [[nodiscard]] std::vector<Payment> getPaymentHistoryByStudent(const QString& studentId);
  [[nodiscard]] std::vector<Payment> getAllPayments();
  /// Live payments made for the period (month 1..12).
  [[nodiscard]] std::vector<Payment> getPaymentsByBillingPeriod(int month, int year);
  /// Live payments made for the period or paid inside its local month.
  [[nodiscard]] std::vector<Payment> getPaymentsForWorkspaceMonth(int month, int year);
  /// Live payments paid on the local calendar day of `day`, newest first.
  [[nodiscard]] std::vector<Payment> getPaymentsByCashDay(const QDateTime& day);

  /// Rows changed (1 when the id exists, also when already deleted).
  qint64 softDeletePayment(const QString& id);
  /// Rows changed (1 when the id exists, also when live). A deleted
  /// payment comes back only while each of its dues can take its live
  /// allocations again; otherwise LedgerStateError and nothing is written.
  /// One transaction.
  qint64 restorePayment(const QString& id);
};

}  // namespace quorvi
