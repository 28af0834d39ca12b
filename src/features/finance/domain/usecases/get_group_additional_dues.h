/*
 * Reads a group's assignments from one repository and the allocations of their dues from the
 * billing repository, and returns the views that AdditionalDueReadings builds from both.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/usecases/additional_due_readings.h"

namespace quorvi {

/// The additional dues issued to a group.
class GetGroupAdditionalDues final : public UseCase<std::vector<StudentAdditionalDueView>, QString> {
public:
  GetGroupAdditionalDues(GroupAdditionalDuesRepository& repository, BillingRepository& billing,
                         AdditionalDuesClock now = [] { return QDateTime::currentDateTime(); })
      : repository_(repository), billing_(billing), now_(std::move(now)) {}
  Result<std::vector<StudentAdditionalDueView>> call(const QString& groupId) override {
    // A failed assignment read comes back before billing is asked; a group without assignments
    // still asks billing, with an empty id list.
    auto read = AdditionalDueReadings::of(repository_.getAssignmentsForGroup(groupId), billing_, now_());
    if (!read) return failed<std::vector<StudentAdditionalDueView>>(read.error());
    return std::move(read->views);
  }

private:
  GroupAdditionalDuesRepository& repository_;
  BillingRepository& billing_;
  AdditionalDuesClock now_;
};

}  // namespace quorvi
