#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// A private student's switch between "monthly" and "per_session" that is
/// set to take effect later: the new model governs from the first day of
/// the next month, the previous one until then.
class PrivateBillingModelTimeline final {
public:
  /// Local midnight of the 1st of the month after `date`.
  [[nodiscard]] static QDateTime effectiveFrom(const QDateTime& date);
  /// A change between the two switchable models.
  [[nodiscard]] static bool isModelSwitch(const std::optional<QString>& oldModel, const QString& newModel);
  /// The model in force until `effectiveAt`: the other of the two when the
  /// payment type is one of them and now is before a set effective-at;
  /// otherwise none.
  [[nodiscard]] static std::optional<QString> pendingPreviousModel(const std::optional<QDateTime>& effectiveAt,
                                                                   const QDateTime& now, const QString& paymentType);
  /// The model that bills a lesson on `lessonDate`: before a set
  /// effective-at the pending previous model (none once the switch took
  /// effect), otherwise the payment type itself.
  [[nodiscard]] static std::optional<QString> governingModel(const QDateTime& lessonDate,
                                                             const std::optional<QDateTime>& effectiveAt,
                                                             const QDateTime& now, const QString& paymentType);
};

}  // namespace quorvi
