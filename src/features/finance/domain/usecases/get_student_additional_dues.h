/*
 * Reads one student's assignments and the allocations of their dues, and returns both together
 * with one currency for the whole result.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/usecases/additional_due_readings.h"

namespace quorvi {

/// One student's additional dues, their currency and the allocations read.
class GetStudentAdditionalDues final : public UseCase<StudentAdditionalDuesResult, QString> {
public:
  GetStudentAdditionalDues(AdditionalDuesRepository& repository, BillingRepository& billing,
                           AdditionalDuesClock now = [] { return QDateTime::currentDateTime(); })
      : repository_(repository), billing_(billing), now_(std::move(now)) {}
  Result<StudentAdditionalDuesResult> call(const QString& studentId) override {
    auto read = AdditionalDueReadings::of(repository_.getAssignmentsForStudent(studentId), billing_, now_());
    if (!read) return failed<StudentAdditionalDuesResult>(read.error());
    // The first view's currency is used for the whole result, and a student without dues gets an
    // empty string. It has to be read before the next statement moves the views away.
    QString currency = read->views.empty() ? QString() : read->views.front().assignment.obligation.currency;
    return StudentAdditionalDuesResult{std::move(currency), std::move(read->views), std::move(read->allocations)};
  }

private:
  AdditionalDuesRepository& repository_;
  BillingRepository& billing_;
  AdditionalDuesClock now_;
};

}  // namespace quorvi
