/*
 * Maps a student row's stored discount columns onto the snapshot that prices his dues; the value
 * is copied even when no discount type is set.
 */
#include "features/billing/data/obligation_materializer_support.h"

#include "core/database/tables/student_tables.h"

namespace quorvi {

BillingAdjustmentSnapshot billingAdjustmentOfStudentRow(const StudentData& student) {
  return {.discountType = discountTypeFromStorage(student.discountType),
          .discountValue = student.discountValue,
          .exempt = student.billingAdjustment == u"exempt"};
}

}  // namespace quorvi
