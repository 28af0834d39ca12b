/*
 * Turns a stored row into a student by copying its columns one by one. Two things are not plain
 * copies: memberships come from the caller's arguments, and the collection timing is resolved from
 * the stored word and the payment type, so it always has a value.
 */
#include "features/students/domain/student_from_row.h"

#include "core/database/tables/student_tables.h"

namespace quorvi {

SessionCycleCollectionTiming resolveSessionCycleCollectionTiming(const std::optional<QString>& storedTiming,
                                                                 const QString& paymentType) {
  // An empty optional equals neither word, and the match is case-sensitive, so a null or unknown
  // text falls through to the payment type. A null timing with "prepaid_session_package" gives
  // before; a null timing with "monthly" gives after.
  if (storedTiming == u"before") return SessionCycleCollectionTiming::before;
  if (storedTiming == u"after") return SessionCycleCollectionTiming::after;
  return paymentType == u"prepaid_session_package" ? SessionCycleCollectionTiming::before
                                                   : SessionCycleCollectionTiming::after;
}

Student studentFromRow(const StudentData& row, const QStringList& groupIds,
                       const QMap<QString, GroupEnrollment>& groupEnrollments) {
  Student s;
  s.id = row.id;
  s.teacherId = row.teacherId;
  s.code = row.code;
  s.name = row.name;
  s.phone = row.phone;
  s.parentName = row.parentName;
  s.parentPhone = row.parentPhone;
  s.grade = row.grade;
  s.subjectId = row.subjectId;
  s.sessionPrice = row.sessionPrice;
  s.sessionDuration = int(row.sessionDuration);
  s.educationType = row.educationType;
  s.platform = row.platform;
  s.address = row.address;
  s.avatarPath = row.avatarPath;
  s.status = row.status;
  s.paymentType = row.paymentType;
  // A null column leaves the field empty, so a missing cycle length stays distinct from a stored
  // 0.
  if (row.sessionsPerBillingCycle) s.sessionsPerBillingCycle = int(*row.sessionsPerBillingCycle);
  s.sessionCycleCollectionTiming =
      resolveSessionCycleCollectionTiming(row.sessionCycleCollectionTiming, row.paymentType);
  s.billingConfigEffectiveAt = row.billingConfigEffectiveAt;
  s.autoRenewSessionCycle = row.autoRenewSessionCycle;
  s.currency = row.currency;
  s.notes = row.notes;
  s.startDate = row.startDate;
  s.createdAt = row.createdAt;
  s.updatedAt = row.updatedAt;
  // With the default arguments both stay empty, and hasGroupEnrollment is then false for this
  // student.
  s.groupIds = groupIds;
  s.groupEnrollments = groupEnrollments;
  s.enrollmentType = row.enrollmentType;
  s.billingAdjustment = row.billingAdjustment;
  s.discountType = row.discountType;
  s.discountValue = row.discountValue;
  s.billingAdjustmentReason = row.billingAdjustmentReason;
  return s;
}

}  // namespace quorvi
