#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// A due: one amount that one student owes. Money is in whole units of
/// `currency`; every balance, status and allocation uses `adjustedAmount`.
struct BillingObligation {
  QString id;
  QString studentId;
  std::optional<QString> groupId;
  std::optional<QString> sessionId;
  std::optional<qint64> billingCycleIndex;
  FinanceCategory category = FinanceCategory::other;
  std::optional<BillingMode> billingMode;
  BillingSourceType sourceType = BillingSourceType::manualCharge;
  std::optional<QString> sourceId;
  std::optional<qint64> unitCountSnapshot;
  std::optional<qint64> billingRateSnapshot;
  std::optional<qint64> totalEligibleSessionsSnapshot;
  std::optional<qint64> studentEligibleSessionsSnapshot;
  std::optional<QDateTime> enrollmentDateSnapshot;
  std::optional<QString> prorationModeSnapshot;
  QString description;
  qint64 originalAmount = 0;
  qint64 adjustedAmount = 0;
  QString currency = QStringLiteral("EGP");
  std::optional<qint64> targetMonth;
  std::optional<qint64> targetYear;
  std::optional<QDateTime> dueDate;
  std::optional<QString> discountTypeSnapshot;
  std::optional<qint64> discountValueSnapshot;
  bool exemptionSnapshot = false;
  BillingObligationLifecycle lifecycle = BillingObligationLifecycle::due;
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> becameDueAt;
  std::optional<QDateTime> completedAt;
  QDateTime createdAt;
  QDateTime updatedAt;

  friend bool operator==(const BillingObligation&, const BillingObligation&) = default;
};

/// Description keys of generated dues; the screens turn them into text.
namespace obligation_description_key {
inline const QString monthlyTuition = QStringLiteral("finance.monthlyTuition");
inline const QString sessionTuition = QStringLiteral("finance.sessionTuition");
inline const QString sessionCycle = QStringLiteral("finance.sessionCycle");
inline const QString sessionPackage = QStringLiteral("finance.sessionPackage");
}  // namespace obligation_description_key

/// The part of one payment applied to one due; it still contributes
/// `amount - reversedAmount`.
struct PaymentAllocation {
  QString id;
  QString paymentId;
  QString obligationId;
  qint64 amount = 0;
  QString currency;
  QDateTime createdAt;
  qint64 reversedAmount = 0;

  friend bool operator==(const PaymentAllocation&, const PaymentAllocation&) = default;
};

/// The money state of one due.
struct ObligationBalance {
  QString obligationId;
  qint64 amount = 0;
  qint64 paid = 0;
  qint64 remaining = 0;
  PaymentStatus status = PaymentStatus::pending;

  friend bool operator==(const ObligationBalance&, const ObligationBalance&) = default;
};

}  // namespace quorvi
