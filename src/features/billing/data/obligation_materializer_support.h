#pragma once

#include "features/billing/domain/billing_adjustment_snapshot.h"

namespace quorvi {

struct StudentData;

/// The materializer's reading of a student row's discount and exemption:
/// exempt exactly under `billingAdjustment` "exempt"; the discount type is
/// taken from its own column whatever `billingAdjustment` holds (the student
/// form clears it outside "discount").
[[nodiscard]] BillingAdjustmentSnapshot billingAdjustmentOfStudentRow(const StudentData& student);

}  // namespace quorvi
