#pragma once

#include "features/private_students/domain/private_billing_overview.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace quorvi {

struct Student;

/// A private student's plan, price and adjustment as display texts.
struct PrivatePlanPrice {
  PrivateBillingPlan plan = PrivateBillingPlan::perSession;
  QString planLabel;
  QString basePrice;
  QString chargedPrice;
  QString baseAmount;
  std::optional<QString> adjustmentLabel;
  bool hasAdjustment = false;

  /// Texts in `languageCode` ("en" English, anything else Arabic).
  [[nodiscard]] static PrivatePlanPrice of(QStringView languageCode, const Student& student);

  /// "Applies from <date>" while the student's billing settings take effect
  /// later than `now`; none once they are in effect.
  [[nodiscard]] static std::optional<QString> appliesFrom(QStringView languageCode, const Student& student,
                                                          const QDateTime& now = QDateTime::currentDateTime());
};

}  // namespace quorvi
