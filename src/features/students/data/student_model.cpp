/*
 * Turns a stored student row into the domain object, and a domain object into the set of columns
 * that one write carries. Reading goes straight to studentFromRow, while toDrift copies the
 * columns one by one, so a student field added later reaches the database only once it gets a line
 * there.
 */
#include "features/students/data/student_model.h"

#include "features/students/domain/student_from_row.h"

namespace quorvi {

SessionCycleCollectionTiming StudentModel::resolveSessionCycleCollectionTiming(
    const std::optional<QString>& storedTiming, const QString& paymentType) {
  // The namespace qualifier is needed: without it the name would find this member first and the
  // call would recurse without end.
  return quorvi::resolveSessionCycleCollectionTiming(storedTiming, paymentType);
}

StudentModel StudentModel::fromDrift(const StudentData& row, const QStringList& groupIds,
                                     const QMap<QString, GroupEnrollment>& groupEnrollments) {
  return StudentModel(studentFromRow(row, groupIds, groupEnrollments));
}

StudentsCompanion StudentModel::toDrift(const QDateTime& now) const {
  StudentsCompanion c;
  if (!id.isEmpty()) c.id = id;
  c.teacherId = teacherId;
  c.name = name;
  c.code = code;
  c.phone = phone;
  c.parentName = parentName;
  c.parentPhone = parentPhone;
  c.grade = grade;
  c.subjectId = subjectId;
  c.sessionPrice = sessionPrice;
  c.sessionDuration = qint64(sessionDuration);
  c.currency = currency;
  c.educationType = educationType;
  c.platform = platform;
  c.address = address;
  c.avatarPath = avatarPath;
  c.status = status;
  c.paymentType = paymentType;
  // The count is widened to the column's qint64 by hand. Without a count an empty optional is
  // still assigned, so an update writes null over a stored count.
  c.sessionsPerBillingCycle =
      sessionsPerBillingCycle ? std::optional<qint64>(*sessionsPerBillingCycle) : std::optional<qint64>();
  c.billingConfigEffectiveAt = billingConfigEffectiveAt;
  c.autoRenewSessionCycle = autoRenewSessionCycle;
  c.notes = notes;
  c.startDate = startDate;
  c.enrollmentType = enrollmentType;
  c.billingAdjustment = billingAdjustment;
  c.discountType = discountType;
  c.discountValue = discountValue;
  c.billingAdjustmentReason = billingAdjustmentReason;
  c.sessionCycleCollectionTiming =
      std::optional<QString>(session_cycle_collection_timing::name(sessionCycleCollectionTiming));
  // The column holds one group only; the memberships themselves are rows of
  // group_members.
  if (!groupIds.isEmpty()) c.groupId = std::optional<QString>(groupIds.last());
  c.updatedAt = now;
  c.isSynced = false;
  return c;
}

}  // namespace quorvi
