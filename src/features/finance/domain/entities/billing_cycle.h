#pragma once

#include "core/database/tables/scheduling_tables.h"

#include <QList>

namespace quorvi {

/// A run of consecutive lessons of a group billed together.
struct BillingCycle {
  int index = 1;
  int targetSessions = 0;
  qint64 sessionPrice = 0;
  /// The cycle's lessons in order.
  QList<SessionData> sessions;

  friend bool operator==(const BillingCycle&, const BillingCycle&) = default;
};

}  // namespace quorvi
