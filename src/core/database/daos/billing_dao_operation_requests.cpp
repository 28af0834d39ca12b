// The adjusting requests (a hand-set amount, an invalidation) recorded under
// their operation ids, so a repeat is told from a new request by what it
// asks, not by the rows the first call happened to write.
#include "core/database/daos/billing_dao.h"

namespace quorvi {

std::optional<bool> BillingDao::recordedAnswer(const QString& operationId, const AdjustingRequest& request) {
  const auto rows = db().query(
      "SELECT kind, target_id, amount, answer FROM ledger_operation_requests WHERE operation_id = ?", {operationId});
  if (rows.empty()) return std::nullopt;
  const SqlRow& stored = rows.front();
  const bool sameAmount = request.amount ? !stored.at(2).isNull() && stored.at(2).toInt64() == *request.amount
                                         : stored.at(2).isNull();
  if (stored.at(0).toText() != request.kind || stored.at(1).toText() != request.targetId || !sameAmount)
    throw LedgerOperationIdempotencyConflict();
  return stored.at(3).toInt64() != 0;
}

void BillingDao::recordRequest(const QString& operationId, const AdjustingRequest& request, bool answer) {
  db().execute(
      "INSERT INTO ledger_operation_requests (operation_id, kind, target_id, amount, answer) VALUES (?, ?, ?, ?, ?)",
      {operationId, request.kind, request.targetId, request.amount, answer});
}

bool BillingDao::isPaymentSheetWriteRecorded(const QString& operationId, const QString& kind,
                                             const QString& requestKey) {
  return recordedAnswer(operationId, AdjustingRequest{kind, requestKey, std::nullopt}).has_value();
}

void BillingDao::recordPaymentSheetWrite(const QString& operationId, const QString& kind, const QString& requestKey) {
  recordRequest(operationId, AdjustingRequest{kind, requestKey, std::nullopt}, true);
}

}  // namespace quorvi
