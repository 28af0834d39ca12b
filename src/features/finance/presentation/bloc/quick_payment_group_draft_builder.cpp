/*
 * Groups a student's open dues by group and currency and turns each bucket into one payment draft.
 * The buckets point into the workspace's dues, while the finished drafts hold their own copies.
 */
#include "features/finance/presentation/bloc/quick_payment_group_draft_builder.h"

#include "features/finance/domain/entities/finance_workspace_snapshot.h"

#include <algorithm>
#include <utility>

namespace quorvi {

std::vector<QuickPaymentDraft> QuickPaymentGroupDraftBuilder::build(const QMap<QString, QString>& groupNames,
                                                                    const Student& student,
                                                                    const FinanceWorkspaceSnapshot* workspace) {
  std::vector<QuickPaymentDraft> drafts;
  if (!workspace) return drafts;
  // (group id, currency) in first-seen order, with its dues.
  std::vector<std::pair<std::pair<QString, QString>, std::vector<const WorkspaceObligation*>>> buckets;
  for (const auto& open : workspace->outstanding) {
    const auto& due = open.obligation;
    if (due.studentId != student.id || open.balance.remaining <= 0) continue;
    if (due.sourceType == BillingSourceType::manualCharge) continue;
    const std::pair<QString, QString> key{due.groupId.value_or(QString()), due.currency};
    // A linear search over a vector keeps the buckets in first-seen order.
    auto it = std::find_if(buckets.begin(), buckets.end(), [&](const auto& b) { return b.first == key; });
    if (it == buckets.end()) {
      buckets.push_back({key, {}});
      // The push may have reallocated the vector, so the iterator is fetched again.
      it = std::prev(buckets.end());
    }
    it->second.push_back(&open);
  }
  for (auto& [key, dues] : buckets) {
    std::stable_sort(dues.begin(), dues.end(), [](const WorkspaceObligation* a, const WorkspaceObligation* b) {
      return a->obligation.createdAt < b->obligation.createdAt;
    });
    // The front exists because a bucket is created only when a due is about to be added to it.
    const BillingObligation& oldest = dues.front()->obligation;
    QuickPaymentDraft draft;
    draft.student = student;
    draft.currency = oldest.currency;
    draft.obligationId = oldest.id;
    draft.groupId = oldest.groupId;
    if (oldest.groupId && groupNames.contains(*oldest.groupId)) draft.groupName = groupNames.value(*oldest.groupId);
    // With several dues, session and target month stay unset, since one value could not describe
    // them all.
    if (dues.size() == 1) {
      draft.sessionId = oldest.sessionId;
      draft.targetMonth = oldest.targetMonth;
      draft.targetYear = oldest.targetYear;
    }
    for (const auto* due : dues) {
      // The draft's amount is the sum of its targets: dues of 200 and 150 give 350, so paying 350
      // settles both in full.
      draft.amount += due->balance.remaining;
      draft.targets.push_back({due->obligation.id, due->balance.remaining});
    }
    drafts.push_back(std::move(draft));
  }
  // Drafts without a group name sort first. Drafts with equal names, such as one group in two
  // currencies, keep their first-seen order.
  std::stable_sort(drafts.begin(), drafts.end(), [](const QuickPaymentDraft& a, const QuickPaymentDraft& b) {
    return a.groupName.value_or(QString()) < b.groupName.value_or(QString());
  });
  return drafts;
}

}  // namespace quorvi
