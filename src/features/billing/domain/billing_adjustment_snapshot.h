#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QString>

#include <optional>

namespace quorvi {

struct BillingObligation;
struct Student;

/// A student's discount or exemption as it stood when a due was made.
struct BillingAdjustmentSnapshot {
  /// None: no discount.
  std::optional<BillingDiscountType> discountType;
  /// Percent for `percentage`, whole currency units for `fixed`.
  qint64 discountValue = 0;
  bool exempt = false;

  /// The amount after the adjustment: 0 when exempt, never below 0.
  [[nodiscard]] qint64 apply(qint64 amount) const;
  /// "percentage", "fixed" or none, as a due stores it.
  [[nodiscard]] std::optional<QString> discountTypeText() const;

  /// Rebuilt from a due's own snapshot columns, for recalculating it.
  [[nodiscard]] static BillingAdjustmentSnapshot fromObligation(const BillingObligation& obligation);
  /// Of a student entity as the screens show it: a discount only under
  /// `billingAdjustment` "discount".
  [[nodiscard]] static BillingAdjustmentSnapshot fromStudent(const Student& student);

  friend bool operator==(const BillingAdjustmentSnapshot&, const BillingAdjustmentSnapshot&) = default;
};

}  // namespace quorvi
