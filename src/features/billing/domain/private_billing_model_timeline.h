#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// A private student's switch between "monthly" and "per_session" that is
/// set to take effect later.
class PrivateBillingModelTimeline final {
public:
  /// The model in force until `effectiveAt`: the other of the two when the
  /// payment type is one of them and now is before a set effective-at;
  /// otherwise none.
  [[nodiscard]] static std::optional<QString> pendingPreviousModel(const std::optional<QDateTime>& effectiveAt,
                                                                   const QDateTime& now, const QString& paymentType);
};

}  // namespace quorvi
