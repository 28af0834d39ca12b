#pragma once

#include "features/billing/domain/billing_adjustment_snapshot.h"

#include <QString>

#include <optional>

namespace quorvi {

struct StudentData;

/// The materializer's reading of a student row's discount and exemption:
/// exempt exactly under `billingAdjustment` "exempt"; the discount type is
/// taken from its own column whatever `billingAdjustment` holds (the student
/// form clears it outside "discount").
[[nodiscard]] BillingAdjustmentSnapshot billingAdjustmentOfStudentRow(const StudentData& student);
/// The same reading over the three columns alone, for runs that read no
/// more of the student row.
[[nodiscard]] BillingAdjustmentSnapshot billingAdjustmentOfStudentColumns(const QString& billingAdjustment,
                                                                          const std::optional<QString>& discountType,
                                                                          qint64 discountValue);

}  // namespace quorvi
