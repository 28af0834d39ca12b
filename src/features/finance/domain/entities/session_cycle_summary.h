#pragma once

#include "features/billing/domain/session_cycle_collection_timing.h"
#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/finance_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// How much of a cycle's amount has been paid.
enum class SessionCycleSettlement { unpaid, partial, paid };

/// One session cycle (or prepaid package) as the screens show it: its
/// progress, its money and whether it is its series' current cycle.
struct SessionCycleSummary {
  QString id;
  QString studentId;
  /// The series key: "group:<id>" or "private:<student id>".
  QString sourceId;
  std::optional<QString> groupId;
  qint64 cycleIndex = 0;
  BillingMode billingMode = BillingMode::postpaidSessionCycle;
  SessionCycleCollectionTiming collectionTiming = SessionCycleCollectionTiming::after;
  BillingObligationLifecycle lifecycle = BillingObligationLifecycle::due;
  qint64 unitCount = 0;
  qint64 consumedUnits = 0;
  qint64 originalAmount = 0;
  qint64 adjustedAmount = 0;
  QString currency;
  qint64 paidAmount = 0;
  qint64 remainingAmount = 0;
  /// What the cycle owes now: nothing before it falls due or once cancelled.
  qint64 outstandingAmount = 0;
  SessionCycleSettlement settlement = SessionCycleSettlement::unpaid;
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> becameDueAt;
  std::optional<QDateTime> completedAt;
  bool isCurrent = false;
  bool canPay = false;
  /// A running postpaid cycle that may be paid before it completes.
  bool canPayEarly = false;
  bool exempt = false;

  friend bool operator==(const SessionCycleSummary&, const SessionCycleSummary&) = default;
};

/// A cycle due with what was counted and paid against it, for projection.
struct SessionCycleProjectionInput {
  BillingObligation obligation;
  qint64 consumedUnits = 0;
  qint64 paidAmount = 0;

  friend bool operator==(const SessionCycleProjectionInput&, const SessionCycleProjectionInput&) = default;
};

}  // namespace quorvi
