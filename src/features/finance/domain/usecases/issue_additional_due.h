#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/additional_dues_repository.h"

namespace quorvi {

struct IssueAdditionalDueParams {
  QString issueId;
  QString dueTypeId;
  QString nameSnapshot;
  qint64 amountSnapshot = 0;
  QString currencySnapshot;
  std::optional<QString> notes;
  QString targetMode;
  std::optional<QString> groupId;
  QDateTime issuedAt;
  std::optional<QDateTime> dueDate;
  QStringList studentIds;
};

/// Issues a saved type; forwards to the repository.
class IssueAdditionalDue final : public UseCase<AdditionalDuesIssueResult, IssueAdditionalDueParams> {
public:
  explicit IssueAdditionalDue(AdditionalDuesRepository& repository) : repository_(repository) {}
  Result<AdditionalDuesIssueResult> call(const IssueAdditionalDueParams& p) override {
    return repository_.issueDue(AdditionalDueIssueRequest{.amount = p.amountSnapshot,
                                                          .currency = p.currencySnapshot,
                                                          .dueDate = p.dueDate,
                                                          .dueTypeId = p.dueTypeId,
                                                          .groupId = p.groupId,
                                                          .issueId = p.issueId,
                                                          .issuedAt = p.issuedAt,
                                                          .nameSnapshot = p.nameSnapshot,
                                                          .notes = p.notes,
                                                          .studentIds = p.studentIds,
                                                          .targetMode = p.targetMode});
  }

private:
  AdditionalDuesRepository& repository_;
};

}  // namespace quorvi
