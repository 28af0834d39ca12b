/*
 * Answers each finance read with the same database failure and ignores its arguments. Code that
 * reaches a read the test left alone gets an error result, not an exception or made-up data, and
 * the message tells it apart from a failure the test set up itself.
 */
#pragma once

#include "core/error/failures.h"
#include "features/finance/domain/repositories/finance_read_repository.h"

namespace quorvi::testing {

/// Finance reads that answer a failure for everything; a test overrides
/// only the reads it drives.
class FinanceReadsStub : public FinanceReadRepository {
public:
  Result<StudentFinanceBalance> getStudentBalance(const QString&) override { return unused<StudentFinanceBalance>(); }
  Result<StudentFinanceIndicators> getStudentIndicators(int, const QStringList&, int,
                                                        std::optional<QDateTime>) override {
    return unused<StudentFinanceIndicators>();
  }
  Result<QHash<QString, qint64>> getReversedAmountsForPayments(const QStringList&) override {
    return unused<QHash<QString, qint64>>();
  }
  Result<StudentCreditLedger> getStudentCreditLedger(const QString&) override { return unused<StudentCreditLedger>(); }
  Result<std::vector<StudentCreditSummary>> getStudentsWithAvailableCredit() override {
    return unused<std::vector<StudentCreditSummary>>();
  }
  Result<std::vector<StudentCreditAuditRow>> getCreditAudit() override {
    return unused<std::vector<StudentCreditAuditRow>>();
  }
  Result<StudentPaymentHistorySnapshot> getStudentPaymentHistory(const QString&) override {
    return unused<StudentPaymentHistorySnapshot>();
  }
  Result<std::vector<GroupFinanceSnapshot>> getGroupFinance(const QString&, int, int) override {
    return unused<std::vector<GroupFinanceSnapshot>>();
  }
  Result<FinanceWorkspaceSnapshot> getWorkspace(int, int) override { return unused<FinanceWorkspaceSnapshot>(); }
  Result<std::vector<OverdueStudentBalance>> getOverdueStudents(const QDateTime&) override {
    return unused<std::vector<OverdueStudentBalance>>();
  }
  Result<FinancePeriodReport> getPeriodReport(const QDateTime&, const QDateTime&, std::optional<QDateTime>) override {
    return unused<FinancePeriodReport>();
  }

private:
  // T has to be named at each call, since an empty argument list gives the compiler nothing to
  // deduce it from. The helper is private, so derived test classes build their own results.
  template <class T>
  static Result<T> unused() {
    // Only the error side of the result is filled, so no T is built and T needs no default
    // constructor.
    return std::unexpected(DatabaseFailure(QStringLiteral("not read in this test")));
  }
};

}  // namespace quorvi::testing
