/*
 * Decides which of two billing models governs a lesson around a dated switch. Only the current
 * payment type is passed in, so the previous model is inferred as the other of the two, and a
 * payment type outside the pair has no previous model.
 */
#include "features/billing/domain/private_billing_model_timeline.h"

namespace quorvi {
namespace {

bool isSwitchableBillingModel(const QString& model) { return model == u"monthly" || model == u"per_session"; }

}  // namespace

QDateTime PrivateBillingModelTimeline::effectiveFrom(const QDateTime& date) {
  const QDate day = date.date();
  // Going to day 1 before adding the month avoids clamping in short months: 31 January gives 1
  // February.
  return QDate(day.year(), day.month(), 1).addMonths(1).startOfDay();
}

bool PrivateBillingModelTimeline::isModelSwitch(const std::optional<QString>& oldModel, const QString& newModel) {
  return oldModel && *oldModel != newModel && isSwitchableBillingModel(*oldModel) && isSwitchableBillingModel(newModel);
}

std::optional<QString> PrivateBillingModelTimeline::pendingPreviousModel(const std::optional<QDateTime>& effectiveAt,
                                                                         const QDateTime& now,
                                                                         const QString& paymentType) {
  // At the exact effective instant nothing is pending any more.
  if (!effectiveAt || !(now < *effectiveAt)) return std::nullopt;
  if (paymentType == u"monthly") return QStringLiteral("per_session");
  if (paymentType == u"per_session") return QStringLiteral("monthly");
  return std::nullopt;
}

std::optional<QString> PrivateBillingModelTimeline::governingModel(const QDateTime& lessonDate,
                                                                   const std::optional<QDateTime>& effectiveAt,
                                                                   const QDateTime& now, const QString& paymentType) {
  // With a switch on 1 March to "monthly", a 20 February lesson gives "per_session" when asked on
  // 25 February and none when asked on 2 March.
  if (effectiveAt && isSwitchableBillingModel(paymentType) && lessonDate < *effectiveAt)
    return pendingPreviousModel(effectiveAt, now, paymentType);
  return paymentType;
}

}  // namespace quorvi
