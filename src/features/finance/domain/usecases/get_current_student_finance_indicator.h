/*
 * Asks the repository for one student's indicators in the current month and unwraps the single
 * entry from the returned map.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/finance_read_repository.h"

#include <functional>

namespace quorvi {

/// The student's figures of the current month, from that month's report.
class GetCurrentStudentFinanceIndicator final
    : public UseCase<std::optional<StudentFinanceIndicator>, QString> {
public:
  explicit GetCurrentStudentFinanceIndicator(
      FinanceReadRepository& repository,
      std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); })
      : repository_(repository), clock_(std::move(clock)) {}

  Result<std::optional<StudentFinanceIndicator>> call(const QString& studentId) override {
    const QDateTime now = clock_();
    // The month is that of the local calendar: a clock value of 31 January 23:30 UTC in a zone two
    // hours ahead asks for February.
    const QDate today = now.toLocalTime().date();
    auto figures = repository_.getStudentIndicators(today.month(), QStringList{studentId}, today.year(), now);
    if (!figures) return std::unexpected(figures.error());
    const auto it = figures->find(studentId);
    // A student missing from the map is a success with an empty optional, distinct from a failed
    // read.
    if (it == figures->end()) return std::optional<StudentFinanceIndicator>();
    return std::optional<StudentFinanceIndicator>(std::move(it->second));
  }

private:
  FinanceReadRepository& repository_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
