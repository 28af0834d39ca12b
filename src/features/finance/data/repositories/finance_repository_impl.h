#pragma once

#include "features/finance/domain/repositories/finance_repository.h"

#include <optional>

namespace quorvi {

class DatabaseConnection;
class ExpensesDao;
class ExchangeRateService;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class WorkspaceSessionService;
class Failure;

/// Expenses and the month reads of payments. The three expense writes need
/// the manage-finance permission (a refusal writes nothing); each one that
/// wrote marks the cloud backup and publishes one finance change without
/// student or group, after its commit. No exception leaves it.
class FinanceRepositoryImpl final : public FinanceRepository {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    ExchangeRateService* rates = nullptr;
    /// The permission gate; none refuses every write.
    const WorkspaceSessionService* session = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    FinanceRevisionService* revisions = nullptr;
  };

  explicit FinanceRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<Unit> addExpense(const ExpenseEntity& expense) override;
  [[nodiscard]] Result<Unit> deleteExpense(const QString& id) override;
  [[nodiscard]] Result<Unit> restoreExpense(const QString& id) override;
  [[nodiscard]] Result<std::vector<Expense>> getExpensesByMonth(int month, int year) override;
  [[nodiscard]] Result<std::vector<Payment>> getPaymentsForWorkspaceMonth(int month, int year) override;
  [[nodiscard]] Result<std::vector<Payment>> getPaymentsByMonth(int month, int year) override;
  [[nodiscard]] std::function<Result<std::vector<Payment>>(DatabaseConnection&)> paymentsByMonthReadElsewhere(
      int month, int year) override;

private:
  [[nodiscard]] std::optional<Failure> financeRefusal() const;
  /// A soft delete or a restore: the permission, the write, its follow-ups.
  [[nodiscard]] Result<Unit> changeExpenseState(const QString& id, qint64 (ExpensesDao::*write)(const QString&));
  /// Queues the backup mark and the change for after the commit.
  void afterExpenseWrite();

  Dependencies deps_;
};

}  // namespace quorvi
