#pragma once

#include "features/finance/presentation/bloc/quick_payment_draft.h"

#include <QMap>
#include <QString>

#include <vector>

namespace quorvi {

struct FinanceWorkspaceSnapshot;

/// A student's open dues of the month as payment drafts: one per group and
/// currency, oldest due first, manual charges left out, ordered by group
/// name.
class QuickPaymentGroupDraftBuilder final {
public:
  QuickPaymentGroupDraftBuilder() = delete;

  [[nodiscard]] static std::vector<QuickPaymentDraft> build(const QMap<QString, QString>& groupNames,
                                                            const Student& student,
                                                            const FinanceWorkspaceSnapshot* workspace);
};

}  // namespace quorvi
