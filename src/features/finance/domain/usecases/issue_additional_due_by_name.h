/*
 * Issues an additional due in two steps: the trimmed name is turned into a type id, and a request
 * for that type then goes to issueDue.
 */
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
    // Comes first because dueTypeId is taken from its answer; if it fails, nothing is issued.
    const auto typeId = repository_.resolveOrCreateTypeByName(p.amount, p.currency, name);
    if (!typeId) return failed<AdditionalDuesIssueResult>(typeId.error());
    AdditionalDueIssueRequest request;
    // Amount and currency come from the params, not from the resolved type: with p.amount at 80
    // the request says 80, whatever amount the type was saved with.
    request.amountSnapshot = p.amount;
    request.currencySnapshot = p.currency;
    request.dueDate = p.dueDate;
    request.dueTypeId = *typeId;
    request.groupId = p.groupId;
    request.issueId = p.issueId;
    request.issuedAt = p.issuedAt;
    // The same trimmed text as in the lookup, so a typed name with blanks around it is issued
    // without them.
    request.nameSnapshot = name;
    request.notes = p.notes;
    request.studentIds = p.studentIds;
    request.targetMode = p.targetMode;
    return repository_.issueDue(request);
  }

private:
  AdditionalDuesRepository& repository_;
};

}  // namespace quorvi
