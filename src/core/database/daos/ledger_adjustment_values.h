#pragma once

// Plain values of the manual adjustment writes of BillingDao.
#include <QString>

namespace quorvi {

/// One due written down by a balance waiver: what the student no longer
/// owes on it (its asked amount less what it had received).
struct SettledDue {
  qint64 amount = 0;
  QString currency;
  friend bool operator==(const SettledDue&, const SettledDue&) = default;
};

}  // namespace quorvi
