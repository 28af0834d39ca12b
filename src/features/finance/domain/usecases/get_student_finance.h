#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/student_finance_snapshot.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class BillingRepository;
class FinanceReadRepository;

/// What a student's finance views show: the balance, the dues of the viewed
/// month (or of all months), their allocations, the months to pick from and
/// the credit ledger. First makes sure this month's monthly dues exist.
class GetStudentFinance final {
public:
  /// One month's due creation for one student; its errors are ignored.
  using EnsureMonthlyDues = std::function<void(int year, int month, const QString& studentId)>;

  struct Dependencies {
    FinanceReadRepository* reads = nullptr;
    BillingRepository* billing = nullptr;
    EnsureMonthlyDues ensureGroupMonthlyDues;
    EnsureMonthlyDues ensurePrivateMonthlyDues;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  struct Options {
    std::optional<QDateTime> referenceDate;
    bool allMonths = false;
    bool includeUnpaidArrears = false;
  };

  explicit GetStudentFinance(Dependencies deps) : deps_(std::move(deps)) {}

  [[nodiscard]] Result<StudentFinanceSnapshot> call(const QString& studentId, const Options& options);
  [[nodiscard]] Result<StudentFinanceSnapshot> call(const QString& studentId) { return call(studentId, Options{}); }

private:
  void ensureCurrentMonth(const QString& studentId);

  Dependencies deps_;
};

}  // namespace quorvi
