/*
 * Stands in for the finance read, finance and payment repositories in the tests of this folder. A
 * method with a matching std::function member calls it when the test has set it, and otherwise
 * gives an empty success; the period report instead falls back to the stub it derives from.
 * Several reads also note on entry that they ran, in a counter or list that tests compare before
 * and after a step. The remaining writes succeed and change nothing, so a test sets up just the
 * answers it depends on.
 */
#pragma once

// Repositories whose answers a test writes as functions, so a read can also
// start another load while it "runs".

#include "core/error/failures.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "finance_reads_stub.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include <functional>

namespace quorvi::testing {

// Built on the first call and kept until the program ends, so code may hold on to the returned
// reference.
inline const AppLocalizations& paymentsCoreEnglish() {
  static const AppLocalizationsEn en;
  return en;
}
inline const AppLocalizations& paymentsCoreArabic() {
  static const AppLocalizationsAr ar;
  return ar;
}

// Tests compare this same text with the message that reaches a cubit's state. It is decoded as
// UTF-8, so a literal outside ASCII survives.
inline Failure paymentsCoreFailure(const char* text) { return DatabaseFailure(QString::fromUtf8(text)); }

// Left open for deriving, unlike the two fakes below: a test can subclass it to answer a further
// read of the stub, as the credit audit test does with getCreditAudit.
class PaymentsCoreReads : public FinanceReadsStub {
public:
  std::function<Result<FinancePeriodReport>(const QDateTime&, const QDateTime&)> periodReport;
  std::function<Result<FinanceWorkspaceSnapshot>(int month, int year)> workspace;
  std::function<Result<std::vector<GroupFinanceSnapshot>>(const QString&, int, int)> groupFinance;
  std::function<Result<QHash<QString, qint64>>(const QStringList&)> reversed;
  std::function<Result<std::vector<StudentCreditSummary>>()> credits;

  Result<FinancePeriodReport> getPeriodReport(const QDateTime& from, const QDateTime& to,
                                              std::optional<QDateTime>) override {
    // Noted before the answer runs, so a range is listed even when its read fails.
    reportRanges.push_back({from, to});
    // The third argument is dropped on both paths: a test's function does not see it, and the stub
    // is handed nullopt.
    return periodReport ? periodReport(from, to) : FinanceReadsStub::getPeriodReport(from, to, std::nullopt);
  }
  Result<FinanceWorkspaceSnapshot> getWorkspace(int month, int year) override {
    // An unset function means a default-constructed snapshot and success. An error path has to be
    // set up with a function that returns std::unexpected.
    return workspace ? workspace(month, year) : FinanceWorkspaceSnapshot{};
  }
  Result<std::vector<GroupFinanceSnapshot>> getGroupFinance(const QString& id, int month, int year) override {
    return groupFinance ? groupFinance(id, month, year) : std::vector<GroupFinanceSnapshot>{};
  }
  Result<QHash<QString, qint64>> getReversedAmountsForPayments(const QStringList& ids) override {
    return reversed ? reversed(ids) : QHash<QString, qint64>{};
  }
  Result<std::vector<StudentCreditSummary>> getStudentsWithAvailableCredit() override {
    // Counts failed reads too, since it comes before the answer. A count of 0 shows that the
    // credits came from somewhere other than this repository.
    ++creditReads;
    return credits ? credits() : std::vector<StudentCreditSummary>{};
  }

  std::vector<std::pair<QDateTime, QDateTime>> reportRanges;
  int creditReads = 0;
};

class PaymentsCoreFinance final : public FinanceRepository {
public:
  std::function<Result<std::vector<Expense>>(int month, int year)> expenses;
  std::function<Result<std::vector<Payment>>(int month, int year)> workspacePayments;
  std::function<Result<Unit>(const ExpenseEntity&)> add;

  Result<Unit> addExpense(const ExpenseEntity& e) override { return add ? add(e) : Unit{}; }
  Result<Unit> deleteExpense(const QString&) override { return Unit{}; }
  Result<Unit> restoreExpense(const QString&) override { return Unit{}; }
  Result<std::vector<Expense>> getExpensesByMonth(int month, int year) override {
    return expenses ? expenses(month, year) : std::vector<Expense>{};
  }
  Result<std::vector<Payment>> getPaymentsForWorkspaceMonth(int month, int year) override {
    // Raised on entry, so a load started from inside workspacePayments is counted as well as the
    // one around it.
    ++workspacePaymentReads;
    return workspacePayments ? workspacePayments(month, year) : std::vector<Payment>{};
  }
  Result<std::vector<Payment>> getPaymentsByMonth(int, int) override { return std::vector<Payment>{}; }

  int workspacePaymentReads = 0;
};

class PaymentsCorePayments final : public PaymentRepository {
public:
  std::function<Result<std::vector<Payment>>(const QString&)> byStudent;
  std::function<Result<Unit>(const QString&)> restore;

  // Gives the same id for every payment, so recorded payments cannot be told apart by it.
  Result<QString> recordPayment(const RecordPaymentRequest&) override { return QStringLiteral("p"); }
  Result<std::vector<Payment>> getPaymentsByStudent(const QString& id) override {
    // Ids are kept in call order with repeats, so the size is the number of loads and not the
    // number of students.
    studentReads.push_back(id);
    return byStudent ? byStudent(id) : std::vector<Payment>{};
  }
  Result<Unit> updatePayment(const Payment&, const std::optional<QString>&) override { return Unit{}; }
  Result<Unit> deletePayment(const QString&, const std::optional<QString>&) override { return Unit{}; }
  Result<Unit> restorePayment(const QString& id, const std::optional<QString>&) override {
    return restore ? restore(id) : Unit{};
  }
  Result<Unit> settleCreditToObligations(const std::vector<ObligationAllocationRequest>&, const QString&,
                                         const std::optional<QString>&) override {
    return Unit{};
  }
  Result<Unit> correctPayment(qint64, const QString&, const QString&, const std::optional<QString>&) override {
    return Unit{};
  }
  Result<Unit> refundCredit(qint64, const QString&, const std::optional<QString>&,
                            const std::optional<QString>&) override {
    return Unit{};
  }
  Result<PaymentCorrectionImpact> getCorrectionImpact(const QString&) override { return PaymentCorrectionImpact{}; }

  QStringList studentReads;
};

// Fields not set here keep their Student defaults. Passing an empty currency is a case of its own:
// it leads TeacherPaymentStudent::build to the base currency.
inline Student paymentsCoreStudent(const QString& id, const QString& name, const QString& currency = QStringLiteral("EGP")) {
  Student s;
  s.id = id;
  s.name = name;
  s.currency = currency;
  return s;
}

}  // namespace quorvi::testing
