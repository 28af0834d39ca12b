#include "features/finance/data/repositories/payment_repository_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_money.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/finance_revision_service.h"
#include "core/error/repository_guard.h"
#include "features/finance/data/mappers/billing_obligation_mappers.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/services/finance_balance_rules.h"
#include "features/finance/domain/services/payment_allocation_resolver.h"
#include "features/workspace/domain/workspace_session_service.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace quorvi {

namespace {

// The request's own checks, before any database access.
std::optional<Failure> validatePaymentRequest(const RecordPaymentRequest& request) {
  static const QRegularExpression isoCode(QStringLiteral("^[A-Z]{3}$"));
  if (request.studentId.trimmed().isEmpty()) return ValidationFailure(QStringLiteral("Student is required."));
  if (request.amount < 1) return ValidationFailure(QStringLiteral("Payment amount must be positive."));
  if (!isoCode.match(request.currency).hasMatch())
    return ValidationFailure(QStringLiteral("Currency must be a valid ISO code."));
  if (request.category && !isCurrentLesson(*request.category))
    return ValidationFailure(QStringLiteral("Only monthly or per-session lesson payments are supported."));
  qint64 allocated = 0;
  for (const auto& a : request.allocations) {
    // Beyond the ledger's bound the sum could wrap; such a split exceeds
    // any payment anyway.
    if (a.amount > kLedgerMoneyLimit || allocated > kLedgerMoneyLimit)
      return ValidationFailure(QStringLiteral("Allocations exceed payment amount."));
    allocated += std::max<qint64>(a.amount, -kLedgerMoneyLimit);
  }
  if (allocated > request.amount) return ValidationFailure(QStringLiteral("Allocations exceed payment amount."));
  return std::nullopt;
}

// amount × rate to the nearest whole unit, halves away from zero.
qint64 paymentAmountInBase(qint64 amount, double rate) {
  const double value = static_cast<double>(amount) * rate;
  if (!std::isfinite(value) || std::abs(value) > static_cast<double>(kLedgerMoneyLimit))
    throw LedgerFormatError(QStringLiteral("Amount exceeds the largest amount the ledger holds."));
  return std::llround(value);
}

}  // namespace

PaymentRepositoryImpl::PaymentRepositoryImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}

Result<QString> PaymentRepositoryImpl::recordPayment(const RecordPaymentRequest& request) {
  if (!deps_.session) return failed<QString>(WorkspacePermissionFailure::instance());
  if (auto refusal = deps_.session->writeRefusal(WorkspacePermission::addPayments)) return failed<QString>(*refusal);
  if (auto invalid = validatePaymentRequest(request)) return failed<QString>(*invalid);

  bool created = false;
  std::optional<QString> publishedGroup = request.groupId;
  auto result = guardRepository<QString>(FailureKind::Database, QString(), [&]() -> Result<QString> {
    BillingDao& billing = deps_.database->dao<BillingDao>();
    QSet<QString> named;
    for (const auto& a : request.allocations) named.insert(a.obligationId);

    std::vector<BillingObligation> payable;
    for (const auto& row : billing.getObligationsByStudent(request.studentId)) {
      BillingObligation due = BillingObligationRowMapper::toDomain(row);
      if (named.contains(due.id) || CurrentLessonObligationPolicy::includes(due)) payable.push_back(std::move(due));
    }
    if (payable.empty()) return failed<QString>(ValidationFailure(QStringLiteral("No payable lesson obligation exists.")));

    QStringList payableIds;
    for (const auto& due : payable) payableIds << due.id;
    const LedgerAmounts held = billing.allocatedAmounts(payableIds);
    const std::vector<AllocationRequest> resolved = PaymentAllocationResolver::resolve(held, payable, request);

    QSet<QString> resolvedIds;
    for (const auto& a : resolved) resolvedIds.insert(a.obligationId);
    std::vector<const BillingObligation*> selected;
    for (const auto& due : payable)
      if (resolvedIds.contains(due.id)) selected.push_back(&due);
    if (static_cast<qsizetype>(selected.size()) != resolvedIds.size())
      return failed<QString>(ValidationFailure(QStringLiteral("One or more obligations are invalid.")));
    for (const BillingObligation* due : selected) {
      if (request.groupId && due->groupId != request.groupId)
        return failed<QString>(ValidationFailure(QStringLiteral("The selected obligation has another group.")));
      if (request.sessionId && due->sessionId != request.sessionId)
        return failed<QString>(ValidationFailure(QStringLiteral("The selected obligation has another session.")));
    }

    const auto teacher = deps_.database->dao<TeacherDao>().getTeacher();
    const QString base = teacher ? teacher->currency : QStringLiteral("EGP");
    const auto rate = deps_.rates ? deps_.rates->getRateDetails(request.currency, base) : std::nullopt;
    if (!rate)
      return failed<QString>(ValidationFailure(QStringLiteral("No exchange rate is known for %1 to %2.")
                                                   .arg(request.currency, base)));

    const BillingObligation* single = selected.size() == 1 ? selected.front() : nullptr;
    const QString paymentId = newUuidV4();
    const QDateTime now = deps_.now();
    auto row = PaymentsCompanion::insert(request.studentId, request.amount, request.paidAt);
    row.id = paymentId;
    row.paymentOperationId = request.operationId;
    row.groupId = request.groupId ? request.groupId : (single ? single->groupId : std::nullopt);
    row.sessionId = request.sessionId ? request.sessionId : (single ? single->sessionId : std::nullopt);
    row.currency = request.currency;
    row.amountInBaseCurrency = paymentAmountInBase(request.amount, rate->rate);
    row.exchangeRateUsed = rate->rate;
    row.exchangeRateSource = rate->source;
    const bool singleHasPeriod = single && (single->targetMonth || single->targetYear);
    row.targetMonth = singleHasPeriod ? single->targetMonth : request.targetMonth;
    row.targetYear = singleHasPeriod ? single->targetYear : request.targetYear;
    row.billingCycleIndex = single ? single->billingCycleIndex : std::nullopt;
    row.financeLedgerVersion = std::optional<qint64>(1);
    row.category = request.category ? toStorage(*request.category)
                                    : (single ? toStorage(single->category) : QStringLiteral("other"));
    row.method = request.method;
    row.notes = request.notes;
    row.createdAt = now;
    row.updatedAt = now;

    std::vector<AllocationWrite> writes;
    writes.reserve(resolved.size());
    for (const auto& a : resolved) writes.push_back({a.obligationId, a.amount});
    const std::optional<QString> operationId =
        request.operationId && !request.operationId->isEmpty() ? request.operationId : std::nullopt;
    const auto written = billing.recordPaymentWithAllocations(request.studentId, paymentId, row, request.amount,
                                                              request.currency, operationId, writes);
    created = written.created;
    if (!request.groupId && single) publishedGroup = single->groupId;
    return written.paymentId;
  });
  if (result && created) afterPaymentWrite(request.studentId, publishedGroup);
  return result;
}

void PaymentRepositoryImpl::afterPaymentWrite(const QString& studentId, const std::optional<QString>& groupId) {
  if (deps_.cloudBackup)
    deps_.cloudBackup->markDirty();
  else
    qDebug() << "payments: no cloud backup registered; not marking it";
  if (deps_.parentPortal)
    deps_.parentPortal->notifyStudent(studentId);
  else
    qDebug() << "payments: no parent-portal sync registered; not scheduling it";
  if (deps_.revisions)
    deps_.revisions->publish(studentId, groupId);
  else
    qDebug() << "payments: no finance change feed registered; not publishing";
}

}  // namespace quorvi
