/*
 * Turns one student's line in a group's finance snapshot into a payment draft that needs no
 * further choice. The line yields a single due id and amount, the snapshot yields the due itself,
 * and the draft is filled from both. Ambiguous or unusable lines give nullopt.
 */
#include "features/finance/presentation/widgets/payment_sheets/quick_payment_draft_builder.h"

#include "features/finance/domain/entities/group_finance_snapshot.h"
#include "features/finance/presentation/bloc/quick_payment_draft.h"

#include <algorithm>

namespace quorvi {

std::optional<QuickPaymentDraft> QuickPaymentDraftBuilder::buildForGroupStudent(const GroupStudentFinance& line,
                                                                               const QString& groupName,
                                                                               const GroupFinanceSnapshot& snapshot,
                                                                               const Student& student) {
  QString dueId;
  qint64 amount = 0;
  // Two current dues, or one with nothing outstanding, end in nullopt even if one earlier due
  // exists: arrears are considered only when there is no current due.
  if (line.obligationIds.size() == 1) {
    dueId = line.obligationIds.first();
    amount = line.outstanding;
  } else if (line.obligationIds.isEmpty() && line.previousObligationIds.size() == 1) {
    dueId = line.previousObligationIds.first();
    amount = line.previousArrears;
  } else {
    return std::nullopt;
  }
  if (amount <= 0) return std::nullopt;
  const auto due = std::find_if(snapshot.obligations.begin(), snapshot.obligations.end(),
                                [&](const BillingObligation& o) { return o.id == dueId; });
  // The end() test must stay first, because the other two dereference `due`.
  if (due == snapshot.obligations.end() || due->sourceType == BillingSourceType::manualCharge ||
      due->currency != line.currency)
    return std::nullopt;
  QuickPaymentDraft draft;
  draft.student = student;
  draft.amount = amount;
  draft.currency = due->currency;
  draft.obligationId = due->id;
  draft.groupId = due->groupId;
  draft.groupName = groupName;
  draft.sessionId = due->sessionId;
  draft.targetMonth = due->targetMonth;
  draft.targetYear = due->targetYear;
  return draft;
}

}  // namespace quorvi
