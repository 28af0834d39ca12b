#include "features/finance/presentation/bloc/quick_payment_group_draft_builder.h"

#include "features/finance/domain/entities/finance_workspace_snapshot.h"

namespace quorvi {

std::vector<QuickPaymentDraft> QuickPaymentGroupDraftBuilder::build(const QMap<QString, QString>&, const Student&,
                                                                    const FinanceWorkspaceSnapshot*) {
  return {};
}

}  // namespace quorvi
