#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The finance ledger: payments and dues linked by allocations, the reversal
// rows that take money back, the session-cycle consumptions and anomalies,
// the finance reset markers and the release reviews. Amounts are whole
// units of the row's currency.

namespace quorvi {

// payments: money a student handed over. At most one payment per non-null
// operation id (a unique partial index of the index set).
// clang-format off
#define QUORVI_PAYMENTS_COLUMNS(X)                                                                                  \
  X(QString,                  id,                   column().primaryKey().uuidV4Default())                          \
  X(std::optional<QString>,   paymentOperationId,   column())                                                       \
  X(QString,                  studentId,            column().references("students", "id", OnDelete::restrict))      \
  X(std::optional<QString>,   groupId,              column().references("student_groups", "id", OnDelete::setNull)) \
  X(std::optional<QString>,   sessionId,            column().references("sessions", "id", OnDelete::setNull))       \
  X(qint64,                   amount,               column())                                                       \
  X(QString,                  currency,             column().defaultValue(u"EGP"))                                  \
  X(qint64,                   amountInBaseCurrency, column().defaultValue(0))                                       \
  X(double,                   exchangeRateUsed,     column().defaultSql(u"1.0"))                                    \
  X(QString,                  exchangeRateSource,   column().defaultValue(u"api"))                                  \
  X(std::optional<qint64>,    targetMonth,          column())                                                       \
  X(std::optional<qint64>,    targetYear,           column())                                                       \
  X(std::optional<qint64>,    billingCycleIndex,    column())                                                       \
  X(std::optional<qint64>,    financeLedgerVersion, column())                                                       \
  X(QString,                  category,             column().defaultValue(u"monthly_fee"))                          \
  X(QDateTime,                paidAt,               column())                                                       \
  X(std::optional<QString>,   method,               column())                                                       \
  X(std::optional<QString>,   notes,                column())                                                       \
  X(QDateTime,                createdAt,            column().defaultNow())                                          \
  X(QDateTime,                updatedAt,            column().defaultNow())                                          \
  X(bool,                     isDeleted,            column().defaultValue(false))                                   \
  X(std::optional<QDateTime>, deletedAt,            column())                                                       \
  X(bool,                     isSynced,             column().defaultValue(false))                                   \
  X(std::optional<QString>,   workspaceId,          column())                                                       \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(PaymentsTable, Payment, PaymentsCompanion, QUORVI_PAYMENTS_COLUMNS,
                     [[nodiscard]] static PaymentsCompanion insert(QString studentId, qint64 amount, QDateTime paidAt);)

/// Every column present, a NULL field as a present NULL (an update written
/// from it clears the column); with `nullToAbsent` NULL fields stay absent.
[[nodiscard]] PaymentsCompanion toCompanion(const Payment& row, bool nullToAbsent = false);

// billing_obligations: the dues. What is still open on a due is derived from
// its allocations and their reversals, never stored here.
// clang-format off
#define QUORVI_BILLING_OBLIGATIONS_COLUMNS(X)                                                                                  \
  X(QString,                  id,                              column().primaryKey().uuidV4Default())                          \
  X(QString,                  studentId,                       column().references("students", "id", OnDelete::restrict))      \
  X(std::optional<QString>,   groupId,                         column().references("student_groups", "id", OnDelete::setNull)) \
  X(std::optional<QString>,   sessionId,                       column().references("sessions", "id", OnDelete::setNull))       \
  X(std::optional<qint64>,    billingCycleIndex,               column())                                                       \
  X(QString,                  category,                        column())                                                       \
  X(std::optional<QString>,   billingMode,                     column())                                                       \
  X(QString,                  sourceType,                      column())                                                       \
  X(std::optional<QString>,   sourceId,                        column())                                                       \
  X(std::optional<qint64>,    unitCountSnapshot,               column())                                                       \
  X(std::optional<qint64>,    billingRateSnapshot,             column())                                                       \
  X(std::optional<qint64>,    totalEligibleSessionsSnapshot,   column())                                                       \
  X(std::optional<qint64>,    studentEligibleSessionsSnapshot, column())                                                       \
  X(std::optional<QDateTime>, enrollmentDateSnapshot,          column())                                                       \
  X(std::optional<QString>,   prorationModeSnapshot,           column())                                                       \
  X(QString,                  description,                     column())                                                       \
  X(qint64,                   originalAmount,                  column())                                                       \
  X(qint64,                   adjustedAmount,                  column())                                                       \
  X(QString,                  currency,                        column().defaultValue(u"EGP"))                                  \
  X(std::optional<qint64>,    targetMonth,                     column())                                                       \
  X(std::optional<qint64>,    targetYear,                      column())                                                       \
  X(std::optional<QDateTime>, dueDate,                         column())                                                       \
  X(std::optional<QString>,   discountTypeSnapshot,            column())                                                       \
  X(std::optional<qint64>,    discountValueSnapshot,           column())                                                       \
  X(bool,                     exemptionSnapshot,               column().defaultValue(false))                                   \
  X(QString,                  lifecycle,                       column().defaultValue(u"due"))                                  \
  X(std::optional<QDateTime>, startedAt,                       column())                                                       \
  X(std::optional<QDateTime>, becameDueAt,                     column())                                                       \
  X(std::optional<QDateTime>, completedAt,                     column())                                                       \
  X(QDateTime,                createdAt,                       column().defaultNow())                                          \
  X(QDateTime,                updatedAt,                       column().defaultNow())                                          \
  X(bool,                     isDeleted,                       column().defaultValue(false))                                   \
  X(std::optional<QString>,   workspaceId,                     column())                                                       \
  X(std::optional<QString>,   lastModifiedByUserId,            column())
// clang-format on

QUORVI_DECLARE_TABLE(BillingObligationsTable, BillingObligationRow, BillingObligationsCompanion,
                     QUORVI_BILLING_OBLIGATIONS_COLUMNS,
                     /// The one way to build a new due; every other column may follow as a slot.
                     [[nodiscard]] static BillingObligationsCompanion insert(QString studentId, QString category,
                                                                             QString sourceType, QString description,
                                                                             qint64 originalAmount,
                                                                             qint64 adjustedAmount);)

[[nodiscard]] BillingObligationsCompanion toCompanion(const BillingObligationRow& row, bool nullToAbsent = false);

// payment_allocations: a part of one payment applied to one due. Never
// updated after insert except for the finance reset's soft deletion.
// clang-format off
#define QUORVI_PAYMENT_ALLOCATIONS_COLUMNS(X)                                                                           \
  X(QString,                id,                   column().primaryKey().uuidV4Default())                                \
  X(QString,                paymentId,            column().references("payments", "id", OnDelete::restrict))            \
  X(QString,                obligationId,         column().references("billing_obligations", "id", OnDelete::restrict)) \
  X(qint64,                 amount,               column())                                                             \
  X(QString,                currency,             column().defaultValue(u"EGP"))                                        \
  X(QDateTime,              createdAt,            column().defaultNow())                                                \
  X(bool,                   isDeleted,            column().defaultValue(false))                                         \
  X(std::optional<QString>, workspaceId,          column())                                                             \
  X(std::optional<QString>, lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(PaymentAllocationsTable, PaymentAllocationRow, PaymentAllocationsCompanion,
                     QUORVI_PAYMENT_ALLOCATIONS_COLUMNS,
                     [[nodiscard]] static PaymentAllocationsCompanion insert(QString paymentId, QString obligationId,
                                                                             qint64 amount);)

[[nodiscard]] PaymentAllocationsCompanion toCompanion(const PaymentAllocationRow& row, bool nullToAbsent = false);

// payment_reversals: money taken back from a whole payment ("refund" or
// "correction").
// clang-format off
#define QUORVI_PAYMENT_REVERSALS_COLUMNS(X)                                                                    \
  X(QString,                  id,                   column().primaryKey().uuidV4Default())                     \
  X(QString,                  paymentId,            column().references("payments", "id", OnDelete::restrict)) \
  X(QString,                  kind,                 column())                                                  \
  X(qint64,                   amount,               column())                                                  \
  X(QString,                  currency,             column().defaultValue(u"EGP"))                             \
  X(std::optional<QString>,   reason,               column())                                                  \
  X(QDateTime,                createdAt,            column().defaultNow())                                     \
  X(bool,                     isDeleted,            column().defaultValue(false))                              \
  X(std::optional<QDateTime>, deletedAt,            column())                                                  \
  X(std::optional<QString>,   workspaceId,          column())                                                  \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(PaymentReversalsTable, PaymentReversalRow, PaymentReversalsCompanion,
                     QUORVI_PAYMENT_REVERSALS_COLUMNS,
                     [[nodiscard]] static PaymentReversalsCompanion insert(QString paymentId, QString kind,
                                                                           qint64 amount);)

[[nodiscard]] PaymentReversalsCompanion toCompanion(const PaymentReversalRow& row, bool nullToAbsent = false);

// payment_allocation_reversals: money taken back from one allocation; the
// reason names the writer.
// clang-format off
#define QUORVI_PAYMENT_ALLOCATION_REVERSALS_COLUMNS(X)                                                                    \
  X(QString,                  id,                   column().primaryKey().uuidV4Default())                                \
  X(QString,                  paymentAllocationId,  column().references("payment_allocations", "id", OnDelete::restrict)) \
  X(qint64,                   amount,               column())                                                             \
  X(QString,                  currency,             column().defaultValue(u"EGP"))                                        \
  X(std::optional<QString>,   reason,               column())                                                             \
  X(QDateTime,                createdAt,            column().defaultNow())                                                \
  X(bool,                     isDeleted,            column().defaultValue(false))                                         \
  X(std::optional<QDateTime>, deletedAt,            column())                                                             \
  X(std::optional<QString>,   workspaceId,          column())                                                             \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(PaymentAllocationReversalsTable, PaymentAllocationReversalRow,
                     PaymentAllocationReversalsCompanion, QUORVI_PAYMENT_ALLOCATION_REVERSALS_COLUMNS,
                     [[nodiscard]] static PaymentAllocationReversalsCompanion insert(QString paymentAllocationId,
                                                                                     qint64 amount);)

[[nodiscard]] PaymentAllocationReversalsCompanion toCompanion(const PaymentAllocationReversalRow& row,
                                                              bool nullToAbsent = false);

// obligation_consumptions: one lesson counted against one session-cycle due.
// A lesson is consumed at most once per cycle among live rows (a unique
// partial index of the index set).
// clang-format off
#define QUORVI_OBLIGATION_CONSUMPTIONS_COLUMNS(X)                                                                       \
  X(QString,                id,                   column().primaryKey().uuidV4Default())                                \
  X(QString,                obligationId,         column().references("billing_obligations", "id", OnDelete::restrict)) \
  X(QString,                sessionId,            column().references("sessions", "id", OnDelete::restrict))            \
  X(qint64,                 units,                column().defaultValue(1))                                             \
  X(QDateTime,              consumedAt,           column())                                                             \
  X(QDateTime,              createdAt,            column().defaultNow())                                                \
  X(bool,                   isDeleted,            column().defaultValue(false))                                         \
  X(std::optional<QString>, workspaceId,          column())                                                             \
  X(std::optional<QString>, lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(ObligationConsumptionsTable, ObligationConsumptionRow, ObligationConsumptionsCompanion,
                     QUORVI_OBLIGATION_CONSUMPTIONS_COLUMNS,
                     [[nodiscard]] static ObligationConsumptionsCompanion insert(QString obligationId,
                                                                                 QString sessionId,
                                                                                 QDateTime consumedAt);)

[[nodiscard]] ObligationConsumptionsCompanion toCompanion(const ObligationConsumptionRow& row,
                                                          bool nullToAbsent = false);

// session_cycle_anomalies: an irregular case met while counting lessons
// against a cycle. The id is deterministic and always given by the writer.
// clang-format off
#define QUORVI_SESSION_CYCLE_ANOMALIES_COLUMNS(X)                                                                       \
  X(QString,                id,                   column().primaryKey())                                                \
  X(QString,                cycleId,              column().references("billing_obligations", "id", OnDelete::restrict)) \
  X(QString,                studentId,            column().references("students", "id", OnDelete::restrict))            \
  X(QString,                sourceId,             column())                                                             \
  X(QString,                reason,               column())                                                             \
  X(std::optional<QString>, sessionId,            column().references("sessions", "id", OnDelete::setNull))             \
  X(QDateTime,              createdAt,            column().defaultNow())                                                \
  X(std::optional<QString>, workspaceId,          column())                                                             \
  X(std::optional<QString>, lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(SessionCycleAnomaliesTable, SessionCycleAnomalyRow, SessionCycleAnomaliesCompanion,
                     QUORVI_SESSION_CYCLE_ANOMALIES_COLUMNS,
                     [[nodiscard]] static SessionCycleAnomaliesCompanion insert(QString id, QString cycleId,
                                                                                QString studentId, QString sourceId,
                                                                                QString reason);)

[[nodiscard]] SessionCycleAnomaliesCompanion toCompanion(const SessionCycleAnomalyRow& row,
                                                         bool nullToAbsent = false);

// finance_reset_markers: one row per executed finance reset; a "fullLedger"
// marker keeps the billing engine from re-creating dues of its scope.
// clang-format off
#define QUORVI_FINANCE_RESET_MARKERS_COLUMNS(X)                                                                     \
  X(QString,                  id,                   column().primaryKey().uuidV4Default())                          \
  X(QString,                  scopeType,            column())                                                       \
  X(std::optional<QString>,   studentId,            column().references("students", "id", OnDelete::setNull))       \
  X(std::optional<QString>,   groupId,              column().references("student_groups", "id", OnDelete::setNull)) \
  X(std::optional<qint64>,    periodMonth,          column())                                                       \
  X(std::optional<qint64>,    periodYear,           column())                                                       \
  X(QDateTime,                cutoffAt,             column())                                                       \
  X(std::optional<QString>,   reason,               column())                                                       \
  X(std::optional<QString>,   metadata,             column())                                                       \
  X(QDateTime,                createdAt,            column().defaultNow())                                          \
  X(QString,                  resetMode,            column().defaultValue(u"paymentsOnly"))                         \
  X(bool,                     isLegacy,             column().defaultValue(false))                                   \
  X(std::optional<QDateTime>, legacyRepairedAt,     column())                                                       \
  X(std::optional<QString>,   workspaceId,          column())                                                       \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(FinanceResetMarkersTable, FinanceResetMarkerRow, FinanceResetMarkersCompanion,
                     QUORVI_FINANCE_RESET_MARKERS_COLUMNS,
                     [[nodiscard]] static FinanceResetMarkersCompanion insert(QString scopeType, QDateTime cutoffAt);)

[[nodiscard]] FinanceResetMarkersCompanion toCompanion(const FinanceResetMarkerRow& row, bool nullToAbsent = false);

// finance_release_reviews: a due that lost its reason while holding money,
// waiting for the teacher's decision. Never soft-deleted, never synchronised.
// clang-format off
#define QUORVI_FINANCE_RELEASE_REVIEWS_COLUMNS(X)                                                                 \
  X(QString,                  id,           column().primaryKey().uuidV4Default())                                \
  X(QString,                  obligationId, column().references("billing_obligations", "id", OnDelete::restrict)) \
  X(QString,                  studentId,    column())                                                             \
  X(std::optional<QString>,   sessionId,    column())                                                             \
  X(qint64,                   heldAmount,   column())                                                             \
  X(QString,                  currency,     column().defaultValue(u"EGP"))                                        \
  X(QDateTime,                createdAt,    column().defaultNow())                                                \
  X(bool,                     active,       column().defaultValue(true))                                          \
  X(std::optional<QString>,   resolution,   column())                                                             \
  X(std::optional<QDateTime>, resolvedAt,   column())
// clang-format on

QUORVI_DECLARE_TABLE(FinanceReleaseReviewsTable, FinanceReleaseReviewRow, FinanceReleaseReviewsCompanion,
                     QUORVI_FINANCE_RELEASE_REVIEWS_COLUMNS,
                     [[nodiscard]] static FinanceReleaseReviewsCompanion insert(QString obligationId,
                                                                                QString studentId,
                                                                                qint64 heldAmount);)

[[nodiscard]] FinanceReleaseReviewsCompanion toCompanion(const FinanceReleaseReviewRow& row,
                                                         bool nullToAbsent = false);

}  // namespace quorvi
