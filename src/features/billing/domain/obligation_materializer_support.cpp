/*
 * Turns a student's stored discount and exemption columns into an adjustment snapshot; the row
 * form only forwards its three columns, so both entry points read them by one rule.
 */
#include "features/billing/domain/obligation_materializer_support.h"

#include "core/database/tables/student_tables.h"

namespace quorvi {

BillingAdjustmentSnapshot billingAdjustmentOfStudentRow(const StudentData& student) {
  return billingAdjustmentOfStudentColumns(student.billingAdjustment, student.discountType, student.discountValue);
}

BillingAdjustmentSnapshot billingAdjustmentOfStudentColumns(const QString& billingAdjustment,
                                                            const std::optional<QString>& discountType,
                                                            qint64 discountValue) {
  // An exempt student keeps his discount type and value in the snapshot; neither is cleared here.
  return {.discountType = discountTypeFromStorage(discountType),
          .discountValue = discountValue,
          .exempt = billingAdjustment == u"exempt"};
}

}  // namespace quorvi
