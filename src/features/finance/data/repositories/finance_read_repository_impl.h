#pragma once

#include "features/finance/domain/repositories/finance_read_repository.h"

#include <functional>

namespace quorvi {

class DatabaseConnection;
class ExchangeRateService;

/// The finance reads over the account database. Every read runs a fixed
/// number of statements whatever the number of rows, writes nothing and
/// never calls the network.
class FinanceReadRepositoryImpl final : public FinanceReadRepository {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// Stored and built-in rates only; none: every other currency has no rate.
    ExchangeRateService* rates = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit FinanceReadRepositoryImpl(Dependencies deps) : deps_(std::move(deps)) {}

  [[nodiscard]] Result<StudentFinanceBalance> getStudentBalance(const QString& studentId) override;
  [[nodiscard]] Result<StudentFinanceIndicators> getStudentIndicators(
      int month, const QStringList& studentIds, int year, std::optional<QDateTime> asOf = std::nullopt) override;
  [[nodiscard]] Result<QHash<QString, qint64>> getReversedAmountsForPayments(const QStringList& paymentIds) override;

  [[nodiscard]] Result<StudentCreditLedger> getStudentCreditLedger(const QString& studentId) override;
  [[nodiscard]] Result<std::vector<StudentCreditSummary>> getStudentsWithAvailableCredit() override;
  [[nodiscard]] Result<std::vector<StudentCreditAuditRow>> getCreditAudit() override;

  [[nodiscard]] Result<StudentPaymentHistorySnapshot> getStudentPaymentHistory(const QString& studentId) override;

  [[nodiscard]] Result<std::vector<GroupFinanceSnapshot>> getGroupFinance(const QString& groupId, int month,
                                                                          int year) override;
  [[nodiscard]] Result<FinanceWorkspaceSnapshot> getWorkspace(int month, int year) override;
  [[nodiscard]] Result<std::vector<OverdueStudentBalance>> getOverdueStudents(const QDateTime& asOf) override;
  [[nodiscard]] std::function<Result<std::vector<OverdueStudentBalance>>(DatabaseConnection&)>
  overdueStudentsReadElsewhere(const QDateTime& asOf) override;

  [[nodiscard]] Result<FinancePeriodReport> getPeriodReport(const QDateTime& from, const QDateTime& to,
                                                            std::optional<QDateTime> asOf = std::nullopt) override;

  /// Up to this many students, the indicators read those students' rows
  /// only; more build the whole month's report once.
  static constexpr qsizetype kPerStudentIndicatorLimit = 40;

private:
  /// The report over every student, or over `studentIds` only; `ratesOut`
  /// receives the rate to the base of each currency met (none: no rate).
  [[nodiscard]] FinancePeriodReport buildPeriodReport(const QDateTime& from, const QDateTime& to,
                                                      const std::optional<QDateTime>& asOf,
                                                      const std::optional<QStringList>& studentIds,
                                                      std::map<QString, std::optional<double>>* ratesOut = nullptr);
  [[nodiscard]] QDateTime now() const { return deps_.clock ? deps_.clock() : QDateTime::currentDateTime(); }

  Dependencies deps_;
};

}  // namespace quorvi
