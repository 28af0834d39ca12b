#include "features/finance/presentation/bloc/quick_payment_draft.h"

namespace quorvi {

RecordPaymentRequest QuickPaymentDraft::createRequest(qint64, const std::optional<QString>&, const QDateTime&,
                                                      const std::optional<QString>&) const {
  return {};
}
std::vector<AllocationRequest> QuickPaymentDraft::allocate(qint64) const { return {}; }

}  // namespace quorvi
