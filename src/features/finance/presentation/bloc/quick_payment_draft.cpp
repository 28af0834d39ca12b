/*
 * Turns a draft and the amount actually paid into a payment request, with the money divided over
 * the draft's dues.
 */
#include "features/finance/presentation/bloc/quick_payment_draft.h"

#include <algorithm>

namespace quorvi {

RecordPaymentRequest QuickPaymentDraft::createRequest(qint64 paidAmount, const std::optional<QString>& notes,
                                                      const QDateTime& paidAt,
                                                      const std::optional<QString>& operationId) const {
  RecordPaymentRequest request;
  request.studentId = student.id;
  request.groupId = groupId;
  request.sessionId = sessionId;
  request.amount = paidAmount;
  request.currency = currency;
  request.paidAt = paidAt;
  request.notes = notes;
  request.targetMonth = targetMonth;
  request.targetYear = targetYear;
  request.allocations = allocate(paidAmount);
  request.operationId = operationId;
  return request;
}

// Fills the targets in list order until the money runs out. With targets of 100 and 50, paying 120
// gives 100 and 20, while paying 200 gives 100 and 50 and leaves 50 unallocated.
std::vector<AllocationRequest> QuickPaymentDraft::allocate(qint64 paidAmount) const {
  std::vector<AllocationRequest> allocations;
  if (!targets.empty()) {
    qint64 left = paidAmount;
    for (const auto& target : targets) {
      if (left < 1) break;
      const qint64 take = std::max<qint64>(0, std::min(left, target.amount));
      if (take > 0) {
        allocations.push_back({target.obligationId, take});
        left -= take;
      }
    }
    return allocations;
  }
  // Without targets the draft's amount is the cap. The inner maximum keeps the upper bound from
  // falling below 0, which std::clamp requires.
  const qint64 take = std::clamp<qint64>(paidAmount, 0, std::max<qint64>(0, amount));
  if (take > 0) allocations.push_back({obligationId, take});
  return allocations;
}

}  // namespace quorvi
