/*
 * Declares the read side of a finance reset: one public call takes a scope and returns the ids and
 * totals, while the private steps pass small row structs between them.
 */
#pragma once

#include "features/finance/domain/entities/finance_reset_scope.h"
#include "features/finance/domain/entities/finance_reset_targets.h"

namespace quorvi {

class DatabaseConnection;

/// Decides which rows a finance reset of one scope touches. Only reads; run
/// it inside the reset's transaction to act on what it found.
class FinanceResetTargetResolver final {
 public:
  // Keeps a reference, so the connection must outlive the resolver.
  explicit FinanceResetTargetResolver(DatabaseConnection& db) : db_(db) {}

  [[nodiscard]] FinanceResetTargets resolve(const FinanceResetScope& scope, bool includeExpenses);

 private:
  struct DueRow {
    QString id;
    QString currency;
    qint64 adjustedAmount = 0;
  };
  struct AllocationRow {
    QString id;
    QString paymentId;
    QString currency;
    qint64 amount = 0;
    // True only when neither the allocation nor its payment is deleted; other allocations are
    // listed but lower no payment.
    bool live = false;
  };
  struct MoneyRow {
    QString id;
    QString currency;
    qint64 amount = 0;
  };

  [[nodiscard]] std::vector<DueRow> resolveObligations(const FinanceResetScope& scope);
  [[nodiscard]] std::vector<MoneyRow> resolveDirectPayments(const FinanceResetScope& scope);
  [[nodiscard]] QStringList resolvePaymentsToDelete(const QStringList& affectedPaymentIds,
                                                    const QStringList& obligationIds);
  // Expects the allocations of the dues in scope and the finished deletion list, as payments on
  // that list are skipped.
  [[nodiscard]] std::vector<std::pair<QString, qint64>> resolveShrunkPaymentAmounts(
      const std::vector<AllocationRow>& allocations, const QStringList& paymentIdsToDelete);
  [[nodiscard]] std::vector<MoneyRow> resolveExpenses(const FinanceResetScope& scope, bool includeExpenses);

  DatabaseConnection& db_;
};

}  // namespace quorvi
