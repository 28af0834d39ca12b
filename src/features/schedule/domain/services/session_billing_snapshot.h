#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// The billing values one generated lesson row carries.
struct SessionBillingSnapshot {
  std::optional<qint64> sessionPrice;
  QString currency;
  std::optional<QString> billingType;
  std::optional<qint64> billingCycleTargetSessions;
  friend bool operator==(const SessionBillingSnapshot&, const SessionBillingSnapshot&) = default;
};

}  // namespace quorvi
