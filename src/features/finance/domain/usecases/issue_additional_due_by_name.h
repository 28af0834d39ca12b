#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/repositories/additional_dues_repository.h"

namespace quorvi {

struct IssueAdditionalDueByNameParams {
  QString issueId;
  QString name;
  qint64 amount = 0;
  QString currency;
  std::optional<QString> notes;
  QString targetMode;
  std::optional<QString> groupId;
  QDateTime issuedAt;
  std::optional<QDateTime> dueDate;
  QStringList studentIds;
};

/// Issues under a typed name: the saved type of that name (letter case and
/// surrounding blanks aside, active or not), or a new one.
class IssueAdditionalDueByName final : public UseCase<AdditionalDuesIssueResult, IssueAdditionalDueByNameParams> {
public:
  explicit IssueAdditionalDueByName(AdditionalDuesRepository& repository) : repository_(repository) {}
  Result<AdditionalDuesIssueResult> call(const IssueAdditionalDueByNameParams& p) override {
    const QString name = p.name.trimmed();
    const auto typeId = repository_.resolveOrCreateTypeByName(p.amount, p.currency, name);
    if (!typeId) return failed<AdditionalDuesIssueResult>(typeId.error());
    return repository_.issueDue(AdditionalDueIssueRequest{.amount = p.amount,
                                                          .currency = p.currency,
                                                          .dueDate = p.dueDate,
                                                          .dueTypeId = *typeId,
                                                          .groupId = p.groupId,
                                                          .issueId = p.issueId,
                                                          .issuedAt = p.issuedAt,
                                                          .nameSnapshot = name,
                                                          .notes = p.notes,
                                                          .studentIds = p.studentIds,
                                                          .targetMode = p.targetMode});
  }

private:
  AdditionalDuesRepository& repository_;
};

}  // namespace quorvi
