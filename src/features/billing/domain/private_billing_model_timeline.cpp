#include "features/billing/domain/private_billing_model_timeline.h"

namespace quorvi {

std::optional<QString> PrivateBillingModelTimeline::pendingPreviousModel(const std::optional<QDateTime>& effectiveAt,
                                                                         const QDateTime& now,
                                                                         const QString& paymentType) {
  if (!effectiveAt || !(now < *effectiveAt)) return std::nullopt;
  if (paymentType == u"monthly") return QStringLiteral("per_session");
  if (paymentType == u"per_session") return QStringLiteral("monthly");
  return std::nullopt;
}

}  // namespace quorvi
