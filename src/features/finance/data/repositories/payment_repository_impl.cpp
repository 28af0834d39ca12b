/*
 * Records student payments against their dues, and edits, deletes, restores, settles, corrects and
 * refunds them. A write passes the permission gate, then the checks that need no database, then a
 * guarded body that reads the stored rows, decides and calls BillingDao or PaymentDao. Editing,
 * deleting and restoring go through onceForOperation, which keeps the record of operation ids
 * itself; the other writes hand their id to BillingDao. The two guard templates turn ledger
 * exceptions into failures that name the broken rule. afterPaymentWrite comes last, and is skipped
 * when a call was refused or merely repeated an earlier one.
 */
#include "features/finance/data/repositories/payment_repository_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_errors.h"
#include "core/database/daos/ledger_money.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/repository_guard.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/entities/payment_refusal.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/finance/domain/services/finance_balance_rules.h"
#include "features/finance/domain/services/payment_allocation_resolver.h"
#include "core/access/workspace_session_service.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace quorvi {

namespace {

// The checks every payment write makes of its own fields, before any
// database access; recording and editing give the same messages.
std::optional<Failure> paymentFieldsRefusal(const QString& studentId, qint64 amount, const QString& currency) {
  // The pattern tests the form alone: "USD" passes, "usd" and "US" do not, and three capitals that
  // name no real currency pass here too. It is static, so it is built once and reused.
  static const QRegularExpression isoCode(QStringLiteral("^[A-Z]{3}$"));
  if (studentId.trimmed().isEmpty())
    return paymentValidationRefusal(PaymentRefusal::studentRequired, QStringLiteral("Student is required."));
  if (amount < 1)
    return paymentValidationRefusal(PaymentRefusal::amountNotPositive,
                                    QStringLiteral("Payment amount must be positive."));
  if (!isoCode.match(currency).hasMatch())
    return paymentValidationRefusal(PaymentRefusal::invalidCurrency,
                                    QStringLiteral("Currency must be a valid ISO code."));
  return std::nullopt;
}

// A missing category passes, because recordPayment then takes the category of the single due it
// pays, or "other".
std::optional<Failure> paymentCategoryRefusal(const std::optional<PaymentCategory>& category) {
  if (category && !isCurrentLesson(*category))
    return paymentValidationRefusal(PaymentRefusal::unsupportedCategory,
                                    QStringLiteral("Only monthly or per-session lesson payments are supported."));
  return std::nullopt;
}

// A missing method passes. An empty string is a value, not a missing one, so it has to be in
// BillingDao's list like any other text.
std::optional<Failure> paymentMethodRefusal(const std::optional<QString>& method) {
  if (method && !BillingDao::paymentMethods().contains(*method))
    return paymentValidationRefusal(PaymentRefusal::unsupportedMethod,
                                    QStringLiteral("Payment method is not supported."));
  return std::nullopt;
}

Failure allocationsExceedRefusal() {
  return paymentValidationRefusal(PaymentRefusal::allocationsExceedAmount,
                                  QStringLiteral("Allocations exceed payment amount."));
}

// The request's own checks, before any database access.
std::optional<Failure> validatePaymentRequest(const RecordPaymentRequest& request) {
  // The first check that fails decides the message, so the order here is what the user sees when
  // several fields are wrong.
  if (auto refusal = paymentFieldsRefusal(request.studentId, request.amount, request.currency)) return refusal;
  if (auto refusal = paymentCategoryRefusal(request.category)) return refusal;
  qint64 allocated = 0;
  for (const auto& a : request.allocations) {
    // Beyond the ledger's bound the sum could wrap; such a split exceeds
    // any payment anyway.
    if (a.amount > kLedgerMoneyLimit || allocated > kLedgerMoneyLimit)
      return allocationsExceedRefusal();
    // A very negative line is raised to minus the limit before it is added, so one line moves the
    // sum by at most the limit in either direction.
    allocated += std::max<qint64>(a.amount, -kLedgerMoneyLimit);
  }
  // Lines of 300 and 200 against a payment of 450 give 500 and are refused. A sum below the
  // payment amount passes, so a payment may be larger than its split.
  if (allocated > request.amount) return allocationsExceedRefusal();
  return paymentMethodRefusal(request.method);
}

Failure paymentGone() {
  return paymentValidationRefusal(PaymentRefusal::paymentGone, QStringLiteral("Payment no longer exists."));
}

// Settling, correcting and refunding share this text; recording and editing use the longer one
// from paymentFieldsRefusal.
Failure amountNotPositive() {
  return paymentValidationRefusal(PaymentRefusal::amountNotPositive, QStringLiteral("Amount must be positive."));
}

// The code of a ledger rule the write broke; unnamed rules have none.
std::optional<PaymentRefusal> paymentRefusalOfLedger(LedgerRefusal refusal) {
  // There is no default label, so a compiler with switch warnings can point out a new ledger rule
  // that has no code here. The return after the switch covers values outside the named ones.
  switch (refusal) {
    case LedgerRefusal::unnamed: return std::nullopt;
    case LedgerRefusal::amountNotPositive: return PaymentRefusal::amountNotPositive;
    case LedgerRefusal::amountBeyondLimit: return PaymentRefusal::amountBeyondLimit;
    case LedgerRefusal::allocationsExceedAmount: return PaymentRefusal::allocationsExceedAmount;
    case LedgerRefusal::duplicateObligation: return PaymentRefusal::duplicateObligation;
    case LedgerRefusal::unsupportedMethod: return PaymentRefusal::unsupportedMethod;
    case LedgerRefusal::obligationOfAnotherStudent: return PaymentRefusal::obligationOfAnotherStudent;
    case LedgerRefusal::currencyMismatch: return PaymentRefusal::currencyMismatch;
    case LedgerRefusal::obligationOverpaid: return PaymentRefusal::obligationOverpaid;
    case LedgerRefusal::paymentGone: return PaymentRefusal::paymentGone;
    case LedgerRefusal::exceedsAvailableCredit: return PaymentRefusal::exceedsAvailableCredit;
    case LedgerRefusal::paymentHasLedgerActivity: return PaymentRefusal::lockedByLedgerActivity;
    case LedgerRefusal::cycleGone: return PaymentRefusal::cycleGone;
    case LedgerRefusal::cycleIdentityMismatch: return PaymentRefusal::cycleIdentityMismatch;
    case LedgerRefusal::notASessionCycle: return PaymentRefusal::notASessionCycle;
    case LedgerRefusal::cycleCancelled: return PaymentRefusal::cycleCancelled;
    case LedgerRefusal::cycleNotPayable: return PaymentRefusal::cycleNotPayable;
    case LedgerRefusal::cycleNoPayableBalance: return PaymentRefusal::cycleNoPayableBalance;
    case LedgerRefusal::cycleAlreadyPaid: return PaymentRefusal::cycleAlreadyPaid;
    case LedgerRefusal::cycleBalanceExceeded: return PaymentRefusal::cycleBalanceExceeded;
    case LedgerRefusal::invalidCyclePayment: return PaymentRefusal::invalidCyclePayment;
  }
  return std::nullopt;
}

// A ledger write's own refusals keep their database-failure form and text,
// and name their rule; anything else is as guardRepository makes it.
template <class T, class Body>
Result<T> guardLedgerWrite(Body&& body) {
  // The inner try sits inside guardRepository, so whatever it rethrows or does not catch still
  // ends as a Result and not as an exception in the caller.
  return guardRepository<T>(FailureKind::Database, QString(), [&]() -> Result<T> {
    const auto refused = [](LedgerRefusal rule, const char* what) -> std::optional<Failure> {
      const auto code = paymentRefusalOfLedger(rule);
      // Without a code there is nothing to name, and the empty result tells the catch blocks below
      // to rethrow.
      if (!code) return std::nullopt;
      return paymentRefusalFailure(FailureKind::Database, *code, QString::fromUtf8(what));
    };
    try {
      return body();
    } catch (const LedgerStateError& e) {
      if (auto failure = refused(e.refusal(), e.what())) return failed<T>(*failure);
      throw;
    } catch (const LedgerFormatError& e) {
      if (auto failure = refused(e.refusal(), e.what())) return failed<T>(*failure);
      throw;
    }
  });
}

// An empty id becomes none here, so "" cannot act as a key that unrelated requests would share.
std::optional<QString> paymentOperationOrNone(const std::optional<QString>& operationId) {
  return operationId && !operationId->isEmpty() ? operationId : std::nullopt;
}

// The ledger's refusals of a cycle payment are validation failures with the
// ledger's text, naming their rule where it has one; anything else is a
// database failure.
template <class T, class Body>
Result<T> guardSessionCyclePayment(Body&& body) {
  // Unlike guardLedgerWrite, a format error whose rule has no code is not rethrown: it becomes a
  // plain ValidationFailure with the ledger's text.
  return guardRepository<T>(FailureKind::Database, QString(), [&]() -> Result<T> {
    try {
      return body();
    } catch (const LedgerFormatError& e) {
      const QString message = QString::fromUtf8(e.what());
      if (const auto code = paymentRefusalOfLedger(e.refusal()))
        return failed<T>(paymentValidationRefusal(*code, message));
      return failed<T>(ValidationFailure(message));
    }
  });
}

// The answer is a single yes or no, so the caller gives one message for whichever field is wrong.
// An operation id is required here, although recordPayment accepts none, and ids made of spaces
// count as blank. The group is not part of the check because a cycle payment may have none.
bool isValidSessionCyclePaymentRequest(const SessionCyclePaymentRequest& request) {
  static const QRegularExpression isoCode(QStringLiteral("^[A-Z]{3}$"));
  const auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
  return !blank(request.operationId) && !blank(request.obligationId) && !blank(request.studentId) &&
         !blank(request.sourceId) && request.billingCycleIndex >= 1 && request.amount >= 1 &&
         isoCode.match(request.currency).hasMatch();
}

}  // namespace

PaymentRepositoryImpl::PaymentRepositoryImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}

// Works out which dues the payment covers, builds one payment row and passes the row and its split
// to BillingDao together. The returned id may belong to a payment stored by an earlier attempt
// with the same operation id.
Result<QString> PaymentRepositoryImpl::recordPayment(const RecordPaymentRequest& request) {
  if (auto refusal = permissionRefusal(WorkspacePermission::addPayments)) return failed<QString>(*refusal);
  if (auto invalid = validatePaymentRequest(request)) return failed<QString>(*invalid);

  // Both variables are set inside the guarded body and read after it. created stays false on a
  // refusal and on a repeated request, which is what keeps the follow-ups from running twice.
  bool created = false;
  std::optional<QString> publishedGroup = request.groupId;
  auto result = guardLedgerWrite<QString>([&]() -> Result<QString> {
    BillingDao& billing = deps_.database->dao<BillingDao>();
    // A retry whose dues the repository picks would pick again from a
    // ledger the first attempt already changed: answer the stored payment
    // when the request is the same one.
    if (const auto op = paymentOperationOrNone(request.operationId); op && request.allocations.empty()) {
      if (const auto stored = deps_.database->selectFirst(
              PaymentsTable::instance(), "SELECT * FROM payments WHERE payment_operation_id = ?", {*op})) {
        // Student, amount and currency decide whether the request is the same one. If 300 EGP was
        // stored, a retry with 300 EGP gets the stored id, while 350 EGP under the same operation
        // id is a conflict. Returning here leaves created false.
        if (stored->studentId != request.studentId || stored->amount != request.amount ||
            stored->currency != request.currency)
          return failed<QString>(IdempotencyConflictFailure());
        return stored->id;
      }
    }
    // Holds the dues the caller chose. It is empty when the choice is left to the resolver.
    QSet<QString> named;
    for (const auto& a : request.allocations) named.insert(a.obligationId);

    std::vector<BillingObligation> payable;
    for (const auto& row : billing.getObligationsByStudent(request.studentId)) {
      // A named due is a candidate whatever its kind, but with nothing named just the dues that
      // CurrentLessonObligationPolicy includes are offered. Automatic selection therefore cannot
      // put money on other kinds of dues.
      BillingObligation due = BillingObligationRowMapper::toDomain(row);
      if (named.contains(due.id) || CurrentLessonObligationPolicy::includes(due)) payable.push_back(std::move(due));
    }
    if (payable.empty())
      return failed<QString>(paymentValidationRefusal(PaymentRefusal::noPayableObligation,
                                                      QStringLiteral("No payable lesson obligation exists.")));

    QStringList payableIds;
    for (const auto& due : payable) payableIds << due.id;
    // The resolver needs what the candidates already hold, so that it can split the new money with
    // earlier allocations in view. The amounts are read once for the whole list.
    const LedgerAmounts held = billing.allocatedAmounts(payableIds);
    const std::vector<AllocationRequest> resolved = PaymentAllocationResolver::resolve(held, payable, request);

    QSet<QString> resolvedIds;
    for (const auto& a : resolved) resolvedIds.insert(a.obligationId);
    // These pointers refer to elements of payable, so that vector must not grow, shrink or be
    // reordered from here on.
    std::vector<const BillingObligation*> selected;
    for (const auto& due : payable)
      if (resolvedIds.contains(due.id)) selected.push_back(&due);
    // The sizes differ when the split names a due that is not among this student's candidates.
    // With resolved ids A and B and just A in payable, 1 is not 2 and the payment is refused. An
    // id listed twice counts once in this comparison.
    if (static_cast<qsizetype>(selected.size()) != resolvedIds.size())
      return failed<QString>(paymentValidationRefusal(PaymentRefusal::invalidObligations,
                                                      QStringLiteral("One or more obligations are invalid.")));
    // A group or session given in the request must equal that of each selected due. A due without
    // a group or session also counts as a mismatch, while a request that leaves the field empty
    // skips the test.
    for (const BillingObligation* due : selected) {
      if (request.groupId && due->groupId != request.groupId)
        return failed<QString>(paymentValidationRefusal(PaymentRefusal::obligationOfAnotherGroup,
                                                        QStringLiteral("The selected obligation has another group.")));
      if (request.sessionId && due->sessionId != request.sessionId)
        return failed<QString>(
            paymentValidationRefusal(PaymentRefusal::obligationOfAnotherSession,
                                     QStringLiteral("The selected obligation has another session.")));
    }

    // The rate is needed before the row can be built, so a missing one refuses the payment while
    // nothing has been written.
    const auto rate = rateToBase(request.currency);
    if (!rate) return failed<QString>(rate.error());

    // With exactly one due the payment row can take over that due's group, session, period, cycle
    // and category. With several dues no single one speaks for the payment, so these fields come
    // from the request or stay empty.
    const BillingObligation* single = selected.size() == 1 ? selected.front() : nullptr;
    // An empty operation id counts as none.
    const std::optional<QString> operationId = paymentOperationOrNone(request.operationId);
    const QString paymentId = newUuidV4();
    // One clock reading serves both timestamps, so a new row has equal creation and update times.
    const QDateTime now = deps_.now();
    auto row = PaymentsCompanion::insert(request.studentId, request.amount, request.paidAt);
    row.id = paymentId;
    row.paymentOperationId = operationId;
    // The request's group wins; the single due fills the gap, and otherwise the column stays
    // empty. The session below follows the same order.
    row.groupId = request.groupId ? request.groupId : (single ? single->groupId : std::nullopt);
    row.sessionId = request.sessionId ? request.sessionId : (single ? single->sessionId : std::nullopt);
    row.currency = request.currency;
    row.amountInBaseCurrency = ledgerAmountInBase(request.amount, rate->first);
    row.exchangeRateUsed = rate->first;
    row.exchangeRateSource = rate->second;
    // Month and year are taken as a pair from one side, so the row cannot mix the due's month with
    // the request's year. For a due of month 3, 2025 and a request for month 4, 2025 the row gets
    // month 3. A due with a month and no year leaves the year empty.
    const bool singleHasPeriod = single && (single->targetMonth || single->targetYear);
    row.targetMonth = singleHasPeriod ? single->targetMonth : request.targetMonth;
    row.targetYear = singleHasPeriod ? single->targetYear : request.targetYear;
    row.billingCycleIndex = single ? single->billingCycleIndex : std::nullopt;
    row.financeLedgerVersion = std::optional<qint64>(1);
    // A category in the request comes first, then that of the single due. A payment without a
    // category that covers several dues is stored as "other".
    row.category = request.category ? toStorage(*request.category)
                                    : (single ? toStorage(single->category) : QStringLiteral("other"));
    row.method = request.method;
    row.notes = request.notes;
    row.createdAt = now;
    row.updatedAt = now;

    std::vector<AllocationWrite> writes;
    writes.reserve(resolved.size());
    for (const auto& a : resolved) writes.push_back({a.obligationId, a.amount});
    // The row and all its allocations go to the DAO in one call, so this method has no step
    // between them where it could stop with half of the work done.
    const auto written = billing.recordPaymentWithAllocations(request.studentId, paymentId, row, request.amount,
                                                              request.currency, operationId, writes);
    created = written.created;
    // Follows the same choice as the stored group, so the change is published for the group the
    // payment was filed under.
    if (!request.groupId && single) publishedGroup = single->groupId;
    // The DAO's id is returned, not paymentId: when it reports that nothing was created, the
    // freshly made id belongs to no stored row.
    return written.paymentId;
  });
  // This runs after the guarded body has returned, so the follow-ups cannot turn a stored payment
  // into a failure.
  if (result && created) afterPaymentWrite(request.studentId, publishedGroup);
  return result;
}

// Without a session service no payment write is allowed. The caller names the permission:
// addPayments for recording, editPayments for changing what is already there.
std::optional<Failure> PaymentRepositoryImpl::permissionRefusal(WorkspacePermission permission) const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(permission);
}

// Gives the rate to the teacher's currency together with its source, or a refusal when the service
// is absent or knows no rate. Without a teacher row the base is EGP. It reads the database and may
// throw, so it is called from inside a guarded body.
Result<std::pair<double, QString>> PaymentRepositoryImpl::rateToBase(const QString& currency) {
  const auto teacher = deps_.database->dao<TeacherDao>().getTeacher();
  const QString base = teacher ? teacher->currency : QStringLiteral("EGP");
  const auto rate = deps_.rates ? deps_.rates->getRateDetails(currency, base) : std::nullopt;
  if (!rate)
    return failed<std::pair<double, QString>>(
        paymentValidationRefusal(PaymentRefusal::noExchangeRate,
                                 QStringLiteral("No exchange rate is known for %1 to %2.").arg(currency, base)));
  return std::pair{rate->rate, rate->source};
}

// Runs a write at most once for an operation id. The kind and the request key are stored beside
// the id, so that a repeat can be matched to what was asked the first time. Without an id the
// write runs directly, with neither a record nor the transaction opened here.
Result<Unit> PaymentRepositoryImpl::onceForOperation(const std::optional<QString>& operationId, const QString& kind,
                                                     const QString& requestKey, const SheetWrite& write) {
  const std::optional<QString> op = paymentOperationOrNone(operationId);
  // Stays empty when the operation was already recorded. The call then reports success without
  // running the follow-ups again.
  std::optional<ChangedPayment> changed;
  auto result = guardLedgerWrite<Unit>([&]() -> Result<Unit> {
    const auto run = [&]() -> Result<Unit> {
      // The write answers in three ways: a failure, a changed payment, or success with no value.
      // The last one also skips the follow-ups.
      auto written = write();
      if (!written) return failed<Unit>(written.error());
      changed = *written;
      return Unit{};
    };
    if (!op) return run();
    // The lookup, the write and its record share one transaction. If they were separate, a stop
    // after the write would leave it unrecorded, and a retry would apply it a second time.
    return deps_.database->transaction([&]() -> Result<Unit> {
      BillingDao& billing = deps_.database->dao<BillingDao>();
      if (billing.isPaymentSheetWriteRecorded(*op, kind, requestKey)) return Unit{};
      auto done = run();
      // Only a success is recorded: a refused write changed nothing, so
      // asking again is safe.
      if (done) billing.recordPaymentSheetWrite(*op, kind, requestKey);
      return done;
    });
  });
  // Placed after the transaction and the guard, so backup, portal and listeners hear of the change
  // when it is already stored.
  if (result && changed) afterPaymentWrite(changed->studentId, changed->groupId);
  return result;
}

Result<std::vector<Payment>> PaymentRepositoryImpl::getPaymentsByStudent(const QString& studentId) {
  return guardRepository<std::vector<Payment>>(FailureKind::Database, QString(), [&] {
    return deps_.database->dao<PaymentDao>().getPaymentsByStudent(studentId);
  });
}

// Checks the fields that stand on their own first; the category waits until the stored row is
// known. Payments with ledger activity keep who and what they are for and their money, and just
// the remaining fields may change.
Result<Unit> PaymentRepositoryImpl::updatePayment(const Payment& payment, const std::optional<QString>& operationId) {
  if (auto refusal = permissionRefusal(WorkspacePermission::editPayments)) return failed<Unit>(*refusal);
  if (auto refusal = paymentFieldsRefusal(payment.studentId, payment.amount, payment.currency))
    return failed<Unit>(*refusal);
  if (auto refusal = paymentMethodRefusal(payment.method)) return failed<Unit>(*refusal);
  // The whole edited row is the request: another edit under the same id differs.
  const QString requestKey =
      payment.id + u':' +
      QString::fromLatin1(QCryptographicHash::hash(payment.toString().toUtf8(), QCryptographicHash::Sha256).toHex());
  using Changed = std::optional<ChangedPayment>;
  // The key joins the payment id with the SHA-256 of payment.toString(), which is 64 hexadecimal
  // digits however long the notes are. Two edits with the same text count as one request, so a
  // field left out of that text would not tell them apart.
  return onceForOperation(operationId, QStringLiteral("payment_edit"), requestKey, [&]() -> Result<Changed> {
    BillingDao& billing = deps_.database->dao<BillingDao>();
    // The comparisons below use this row, read inside the operation's transaction, and not what
    // the caller's screen last showed.
    const auto stored = deps_.database->dao<PaymentDao>().getPaymentById(payment.id);
    if (!stored) return failed<Changed>(paymentGone());
    const PaymentCategory newCategory = fromStorage<PaymentCategory>(payment.category);
    // A category other than the stored one must be one a payment may be
    // recorded for; an older row keeps what it has.
    if (newCategory != fromStorage<PaymentCategory>(stored->category))
      if (auto refusal = paymentCategoryRefusal(newCategory)) return failed<Changed>(*refusal);
    const bool active = billing.hasLedgerActivityForPayment(payment.id);
    // Covers who and what the payment is for. The category is compared as an enum value because
    // both sides are stored text that is parsed the same way.
    const bool identityChanged = payment.studentId != stored->studentId || payment.groupId != stored->groupId ||
                                 payment.sessionId != stored->sessionId ||
                                 newCategory != fromStorage<PaymentCategory>(stored->category) ||
                                 payment.targetMonth != stored->targetMonth ||
                                 payment.targetYear != stored->targetYear ||
                                 payment.billingCycleIndex != stored->billingCycleIndex;
    const bool moneyChanged = payment.amount != stored->amount || payment.currency != stored->currency;
    // With ledger activity, changing 300 to 350 or moving the payment to another month is refused,
    // while a new note goes through. Without activity both are allowed.
    if (active && (identityChanged || moneyChanged))
      return failed<Changed>(paymentValidationRefusal(
          PaymentRefusal::lockedByLedgerActivity,
          QStringLiteral("A payment with ledger activity can only change its date, method, or notes.")));
    // The conversion fields of this copy are overwritten in both branches, so values the caller
    // put there are not stored.
    Payment edited = payment;
    // With amount and currency unchanged the old conversion stays. A payment of 10 USD stored at a
    // rate of 48 keeps 48 when its note is edited, even if the rate is 50 by then; otherwise past
    // totals would move.
    if (!moneyChanged) {
      edited.amountInBaseCurrency = stored->amountInBaseCurrency;
      edited.exchangeRateUsed = stored->exchangeRateUsed;
      edited.exchangeRateSource = stored->exchangeRateSource;
    } else {
      // A new amount or currency is converted in full at the present rate, not just the
      // difference. Without a rate the edit is refused and the stored row stays as it was.
      const auto rate = rateToBase(payment.currency);
      if (!rate) return failed<Changed>(rate.error());
      edited.amountInBaseCurrency = ledgerAmountInBase(payment.amount, rate->first);
      edited.exchangeRateUsed = rate->first;
      edited.exchangeRateSource = rate->second;
    }
    billing.updatePaymentWithRebalancedAllocations(toCompanion(edited), edited.amount, edited.id);
    return Changed(ChangedPayment{edited.studentId, edited.groupId});
  });
}

// Hides a payment that has no ledger activity. The id alone is the request key, because a delete
// carries nothing else that could differ.
Result<Unit> PaymentRepositoryImpl::deletePayment(const QString& paymentId, const std::optional<QString>& operationId) {
  if (auto refusal = permissionRefusal(WorkspacePermission::editPayments)) return failed<Unit>(*refusal);
  using Changed = std::optional<ChangedPayment>;
  return onceForOperation(operationId, QStringLiteral("payment_delete"), paymentId, [&]() -> Result<Changed> {
    PaymentDao& payments = deps_.database->dao<PaymentDao>();
    const auto stored = payments.getPaymentById(paymentId);
    // A payment that is already deleted is reported as gone. A retry under the same operation id
    // does not get this far, since onceForOperation answers it from its record.
    if (!stored || stored->isDeleted) return failed<Changed>(paymentGone());
    // Allocations point at the payment, so removing it would leave dues that count money from a
    // payment nobody sees. The check comes before the write for that reason.
    if (deps_.database->dao<BillingDao>().hasLedgerActivityForPayment(paymentId))
      return failed<Changed>(paymentValidationRefusal(
          PaymentRefusal::deleteBlockedByLedgerActivity,
          QStringLiteral("Allocated, refunded, or corrected payments cannot be deleted. Use a correction to preserve "
                         "the audit trail.")));
    // A soft delete keeps the row, which is what lets restorePayment find it again by id.
    payments.softDeletePayment(paymentId);
    return Changed(ChangedPayment{stored->studentId, stored->groupId});
  });
}

Result<Unit> PaymentRepositoryImpl::restorePayment(const QString& paymentId, const std::optional<QString>& operationId) {
  if (auto refusal = permissionRefusal(WorkspacePermission::editPayments)) return failed<Unit>(*refusal);
  using Changed = std::optional<ChangedPayment>;
  return onceForOperation(operationId, QStringLiteral("payment_restore"), paymentId, [&]() -> Result<Changed> {
    PaymentDao& payments = deps_.database->dao<PaymentDao>();
    // An unknown id is refused before anything (the operation record
    // included) is written.
    const auto stored = payments.getPaymentById(paymentId);
    // Unlike in deletePayment, isDeleted is not tested here, because a deleted row is the usual
    // case for a restore.
    if (!stored) return failed<Changed>(paymentGone());
    // Money a reset or another writer left on the payment would count
    // twice once the payment is live again.
    if (deps_.database->dao<BillingDao>().hasLedgerActivityForPayment(paymentId))
      return failed<Changed>(
          paymentValidationRefusal(PaymentRefusal::restoreBlockedByLedgerActivity,
                                   QStringLiteral("A payment with ledger activity cannot be restored.")));
    payments.restorePayment(paymentId);
    return Changed(ChangedPayment{stored->studentId, stored->groupId});
  });
}

// Puts unused credit of an existing payment on the given dues. The lines are checked before the
// database is touched, so a single line below 1 refuses the whole request.
Result<Unit> PaymentRepositoryImpl::settleCreditToObligations(const std::vector<ObligationAllocationRequest>& allocations,
                                                              const QString& paymentId,
                                                              const std::optional<QString>& operationId) {
  if (auto refusal = permissionRefusal(WorkspacePermission::editPayments)) return failed<Unit>(*refusal);
  if (allocations.empty())
    return failed<Unit>(paymentValidationRefusal(PaymentRefusal::noObligationSelected,
                                                 QStringLiteral("No obligation selected.")));
  for (const auto& line : allocations)
    if (line.amount < 1) return failed<Unit>(amountNotPositive());
  return guardLedgerWrite<Unit>([&]() -> Result<Unit> {
    const auto payment = deps_.database->dao<PaymentDao>().getPaymentById(paymentId);
    if (!payment) return failed<Unit>(paymentGone());
    // The currency comes from the stored payment, so the caller cannot settle in another one. The
    // DAO answers false when it had nothing new to write; that is still a success, just without
    // follow-ups.
    if (deps_.database->dao<BillingDao>().settleCreditToObligations(allocations, payment->currency, paymentId,
                                                                    paymentOperationOrNone(operationId)))
      afterPaymentWrite(payment->studentId, payment->groupId);
    return Unit{};
  });
}

// A correction must carry a reason that is more than spaces, which is the difference from a
// refund. Both then take the same path through reverse, told apart by the kind.
Result<Unit> PaymentRepositoryImpl::correctPayment(qint64 amount, const QString& paymentId, const QString& reason,
                                                   const std::optional<QString>& operationId) {
  if (auto refusal = permissionRefusal(WorkspacePermission::editPayments)) return failed<Unit>(*refusal);
  if (amount < 1) return failed<Unit>(amountNotPositive());
  if (reason.trimmed().isEmpty())
    return failed<Unit>(paymentValidationRefusal(PaymentRefusal::correctionReasonRequired,
                                                 QStringLiteral("A correction reason is required.")));
  return reverse(amount, QStringLiteral("correction"), paymentId, reason, operationId);
}

// The reason is optional here and is passed on as given. The amount is checked in reverse, so a
// zero refund is refused there before any database access.
Result<Unit> PaymentRepositoryImpl::refundCredit(qint64 amount, const QString& paymentId,
                                                 const std::optional<QString>& reason,
                                                 const std::optional<QString>& operationId) {
  if (auto refusal = permissionRefusal(WorkspacePermission::editPayments)) return failed<Unit>(*refusal);
  return reverse(amount, QStringLiteral("refund"), paymentId, reason, operationId);
}

// Takes an amount off the payment's credit, with kind saying whether it is a correction or a
// refund. It does not test a permission itself, so a new caller has to do that first.
Result<Unit> PaymentRepositoryImpl::reverse(qint64 amount, const QString& kind, const QString& paymentId,
                                            const std::optional<QString>& reason,
                                            const std::optional<QString>& operationId) {
  if (amount < 1) return failed<Unit>(amountNotPositive());
  return guardLedgerWrite<Unit>([&]() -> Result<Unit> {
    const auto payment = deps_.database->dao<PaymentDao>().getPaymentById(paymentId);
    if (!payment) return failed<Unit>(paymentGone());
    // A false answer means that no new reversal was written, and the call succeeds without
    // follow-ups. The operation id is handled by the DAO and not by onceForOperation.
    if (deps_.database->dao<BillingDao>().reversePaymentCredit(amount, payment->currency, kind, paymentId, reason,
                                                               paymentOperationOrNone(operationId)))
      afterPaymentWrite(payment->studentId, payment->groupId);
    return Unit{};
  });
}

// Shows what a correction would touch, without writing anything or asking for a permission. It
// returns the payment's totals and one line for each allocation that still holds money.
Result<PaymentCorrectionImpact> PaymentRepositoryImpl::getCorrectionImpact(const QString& paymentId) {
  return guardRepository<PaymentCorrectionImpact>(FailureKind::Database, QString(), [&]() -> Result<PaymentCorrectionImpact> {
    const auto payment = deps_.database->dao<PaymentDao>().getPaymentById(paymentId);
    if (!payment) return failed<PaymentCorrectionImpact>(paymentGone());
    BillingDao& billing = deps_.database->dao<BillingDao>();
    const auto allocations = billing.getActiveAllocationsForPayment(paymentId);
    // The two lists are filled side by side so that reversals and dues can each be fetched in one
    // call instead of once per allocation.
    QStringList allocationIds;
    QStringList dueIds;
    for (const auto& a : allocations) {
      allocationIds << a.id;
      dueIds << a.obligationId;
    }
    const LedgerAmounts reversedByAllocation = billing.allocationReversedAmounts(allocationIds);
    // Descriptions are looked up by due id. A due the DAO does not return has no entry, and the
    // loop below relies on that.
    QHash<QString, QString> descriptions;
    for (const auto& due : billing.getObligationsByIds(dueIds)) descriptions.insert(due.id, due.description);
    PaymentCorrectionImpact impact;
    impact.paymentAmount = payment->amount;
    impact.allocatedAmount = billing.allocatedAmountForPayment(paymentId);
    impact.availableCredit = BillingEngine::creditFor(impact.allocatedAmount, payment->amount,
                                                      billing.reversedAmountForPayment(paymentId));
    impact.currency = payment->currency;
    for (const auto& a : allocations) {
      // An allocation of 300 with 100 reversed counts as 200; with 300 reversed it is 0 and is
      // left out. An allocation without a reversal has no map entry and uses 0.
      const qint64 net = a.amount - reversedByAllocation.value(a.id, 0);
      // A due that was not found is skipped, since its line would have no description. Two
      // allocations to the same due give two lines, as nothing is summed by due.
      if (net < 1 || !descriptions.contains(a.obligationId)) continue;
      impact.affectedObligations.push_back({a.obligationId, descriptions.value(a.obligationId), net});
    }
    return impact;
  });
}

// Reads what is owed for one session cycle before it is paid. A ledger format error thrown by the
// lookup comes back as a validation failure through guardSessionCyclePayment.
Result<SessionCyclePaymentQuote> PaymentRepositoryImpl::getPaymentQuote(qint64 billingCycleIndex,
                                                                        const std::optional<QString>& groupId,
                                                                        const QString& obligationId,
                                                                        const QString& sourceId,
                                                                        const QString& studentId) {
  return guardSessionCyclePayment<SessionCyclePaymentQuote>([&]() -> Result<SessionCyclePaymentQuote> {
    const SessionCyclePaymentTarget target = deps_.database->dao<BillingDao>().getSessionCyclePaymentTarget(
        billingCycleIndex, groupId, obligationId, sourceId, studentId);
    // This is a reference into target, so target has to stay alive until the quote is built.
    const BillingObligationRow& due = target.obligation;
    // The remainder is the adjusted amount minus what was paid: 500 with 200 paid leaves 300. A
    // missing source id becomes an empty string and a missing cycle index 0, and
    // recordCyclePayment refuses both values.
    return SessionCyclePaymentQuote{.obligationId = due.id,
                                    .studentId = due.studentId,
                                    .sourceId = due.sourceId.value_or(QString()),
                                    .groupId = due.groupId,
                                    .billingCycleIndex = due.billingCycleIndex.value_or(0),
                                    .amount = due.adjustedAmount,
                                    .paidAmount = target.paidAmount,
                                    .remainingAmount = due.adjustedAmount - target.paidAmount,
                                    .currency = due.currency,
                                    .lifecycle = fromStorage<BillingObligationLifecycle>(due.lifecycle)};
  });
}

// Pays one session cycle whose due the caller names, so no dues are searched or split here as in
// recordPayment. BillingDao receives the request's ids with the row and makes the allocation
// itself.
Result<QString> PaymentRepositoryImpl::recordCyclePayment(const SessionCyclePaymentRequest& request) {
  if (auto refusal = permissionRefusal(WorkspacePermission::addPayments)) return failed<QString>(*refusal);
  if (!isValidSessionCyclePaymentRequest(request))
    return failed<QString>(paymentValidationRefusal(PaymentRefusal::invalidCyclePayment,
                                                    QStringLiteral("Invalid session cycle payment.")));

  bool created = false;
  auto result = guardSessionCyclePayment<QString>([&]() -> Result<QString> {
    // A missing rate is returned as a Result, not thrown, so the guard passes its refusal on
    // unchanged.
    const auto rate = rateToBase(request.currency);
    if (!rate) return failed<QString>(rate.error());
    const QString paymentId = newUuidV4();
    const QDateTime now = deps_.now();
    auto row = PaymentsCompanion::insert(request.studentId, request.amount, request.paidAt);
    row.id = paymentId;
    // The id is stored as given, because the request check has already refused a blank one.
    row.paymentOperationId = std::optional<QString>(request.operationId);
    row.groupId = request.groupId;
    row.billingCycleIndex = std::optional<qint64>(request.billingCycleIndex);
    row.currency = request.currency;
    row.amountInBaseCurrency = ledgerAmountInBase(request.amount, rate->first);
    row.exchangeRateUsed = rate->first;
    row.exchangeRateSource = rate->second;
    // Category, method and notes are fixed here because the request has no say in them; method and
    // notes are set to an explicit empty value.
    row.category = QStringLiteral("tuition");
    row.method = std::optional<QString>();
    row.notes = std::optional<QString>();
    row.financeLedgerVersion = std::optional<qint64>(1);
    row.createdAt = now;
    row.updatedAt = now;
    // Several neighbouring arguments are plain strings, so swapping two ids would still compile.
    // Check the order against the DAO's declaration when changing this call.
    const auto written = deps_.database->dao<BillingDao>().recordSessionCyclePaymentWithAllocation(
        request.amount, request.billingCycleIndex, request.currency, request.groupId, request.obligationId,
        request.operationId, row, paymentId, request.sourceId, request.studentId);
    created = written.created;
    return written.paymentId;
  });
  // A repeat that the DAO answers with an existing payment has created false, so the student is
  // not notified twice.
  if (result && created) afterPaymentWrite(request.studentId, request.groupId);
  return result;
}

// Tells the backup, the parent portal and the finance listeners about a stored payment, in that
// order. It acts at once and does not wait for a commit as the expense follow-ups do, so it must
// be called after the write has finished.
void PaymentRepositoryImpl::afterPaymentWrite(const QString& studentId, const std::optional<QString>& groupId) {
  // The write has committed: a failing follow-up is logged, never reported
  // as a failed payment, and does not stop the next one.
  const auto step = [](const char* name, auto&& run) {
    // Each step has its own try block. If the backup mark throws, the portal notice and the
    // finance change still run.
    try {
      run();
    } catch (const std::exception& e) {
      qWarning() << "payments:" << name << "failed after the write:" << e.what();
    }
  };
  step("cloud backup mark", [&] {
    // Each of the three services may be absent, for instance in a setup without cloud backup. The
    // step then leaves a debug line and the payment counts as done.
    if (deps_.cloudBackup)
      deps_.cloudBackup->markDirty();
    else
      qDebug() << "payments: no cloud backup registered; not marking it";
  });
  step("parent-portal notice", [&] {
    if (deps_.parentPortal)
      deps_.parentPortal->notifyStudent(studentId);
    else
      qDebug() << "payments: no parent-portal sync registered; not scheduling it";
  });
  // The student and group are published with the change, whereas an expense change is published
  // without them. The group may be empty.
  step("finance change", [&] {
    if (deps_.revisions)
      deps_.revisions->publish(studentId, groupId);
    else
      qDebug() << "payments: no finance change feed registered; not publishing";
  });
}

}  // namespace quorvi
