/*
 * Checks the finance permission before a balance write, hands the write to the billing DAO, and
 * reports a real change to the backup and the revision service. Writes that change nothing are not
 * reported.
 */
#include "features/finance/data/services/student_balance_adjustment_service.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/database_connection.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/repository_guard.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>

namespace quorvi {

std::optional<Failure> StudentBalanceAdjustmentService::financeRefusal() const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::manageFinance);
}

void StudentBalanceAdjustmentService::afterBalanceWrite(const QString& studentId) {
  // Both receivers are optional, and a missing one does not stop the other from being told.
  if (deps_.cloudBackup)
    deps_.cloudBackup->markDirty();
  else
    qDebug() << "balance adjustment: no cloud backup registered; not marking it";
  if (deps_.revisions) deps_.revisions->publish(studentId);
}

Result<std::map<QString, qint64>> StudentBalanceAdjustmentService::previewSettlement(const QString& studentId) {
  return guardRepository<std::map<QString, qint64>>(FailureKind::Database, QString(), [&] {
    // The preview skips the permission check because it only reads.
    return deps_.database->dao<BillingDao>().previewStudentSettlement(studentId);
  });
}

Result<std::map<QString, qint64>> StudentBalanceAdjustmentService::settleBalance(const QString& studentId) {
  if (auto refusal = financeRefusal()) return failed<std::map<QString, qint64>>(*refusal);
  return guardRepository<std::map<QString, qint64>>(FailureKind::Database, QString(), [&] {
    // One transaction for every due: a failure leaves all of them as they were.
    const auto settled = deps_.database->dao<BillingDao>().settleStudentBalance(studentId);
    std::map<QString, qint64> waived;
    // Dues in the same currency are added up: 300 and 200 in one currency give a single entry of
    // 500. Different currencies stay apart, and with nothing to settle the map is empty.
    for (const auto& due : settled) waived[due.currency] += due.amount;
    if (!settled.empty()) afterBalanceWrite(studentId);
    return waived;
  });
}

Result<bool> StudentBalanceAdjustmentService::setDueAmount(qint64 amount, const QString& obligationId,
                                                           const QString& studentId,
                                                           const std::optional<QString>& operationId) {
  if (auto refusal = financeRefusal()) return failed<bool>(*refusal);
  return guardRepository<bool>(FailureKind::Database, QString(), [&] {
    // An empty id counts as none. Otherwise the first write with an empty id would be remembered,
    // and later ones would pass for repeats and go unpublished.
    const std::optional<QString> op = operationId && !operationId->isEmpty() ? operationId : std::nullopt;
    BillingDao& billing = deps_.database->dao<BillingDao>();
    const bool changed = billing.setObligationAmount(amount, obligationId, op);
    if (!changed) {
      // "Unchanged" only for a due that is still there.
      const auto due = billing.getObligationById(obligationId);
      if (!due || due->isDeleted) throw ValidationFailure(QStringLiteral("This due no longer exists."));
    }
    // The ledger answers a repeat with the first answer and writes nothing;
    // it is published once.
    if (changed && !(op && doneOperations_.contains(*op))) afterBalanceWrite(studentId);
    // The id is remembered only after publishing, so if publishing throws, a repeat can still
    // publish. The set lives in this object, so a new service instance starts without remembered
    // ids.
    if (changed && op) doneOperations_.insert(*op);
    return changed;
  });
}

}  // namespace quorvi
