#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/additional_dues_repository.h"

namespace quorvi {

/// Issues a saved type (the assign screen); forwards to the repository.
class IssueAdditionalDue final : public UseCase<AdditionalDuesIssueResult, AdditionalDueIssueRequest> {
public:
  explicit IssueAdditionalDue(AdditionalDuesRepository& repository) : repository_(repository) {}
  Result<AdditionalDuesIssueResult> call(const AdditionalDueIssueRequest& request) override {
    return repository_.issueDue(request);
  }

private:
  AdditionalDuesRepository& repository_;
};

}  // namespace quorvi
