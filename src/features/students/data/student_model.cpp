#include "features/students/data/student_model.h"

namespace quorvi {

SessionCycleCollectionTiming StudentModel::resolveSessionCycleCollectionTiming(
    const std::optional<QString>& storedTiming, const QString& paymentType) {
  if (storedTiming == u"before") return SessionCycleCollectionTiming::before;
  if (storedTiming == u"after") return SessionCycleCollectionTiming::after;
  return paymentType == u"prepaid_session_package" ? SessionCycleCollectionTiming::before
                                                   : SessionCycleCollectionTiming::after;
}

StudentModel StudentModel::fromDrift(const StudentData& row, const QStringList& groupIds,
                                     const QMap<QString, GroupEnrollment>& groupEnrollments) {
  StudentModel m;
  m.id = row.id;
  m.teacherId = row.teacherId;
  m.code = row.code;
  m.name = row.name;
  m.phone = row.phone;
  m.parentName = row.parentName;
  m.parentPhone = row.parentPhone;
  m.grade = row.grade;
  m.subjectId = row.subjectId;
  m.sessionPrice = row.sessionPrice;
  m.sessionDuration = int(row.sessionDuration);
  m.educationType = row.educationType;
  m.platform = row.platform;
  m.address = row.address;
  m.avatarPath = row.avatarPath;
  m.status = row.status;
  m.paymentType = row.paymentType;
  if (row.sessionsPerBillingCycle) m.sessionsPerBillingCycle = int(*row.sessionsPerBillingCycle);
  m.sessionCycleCollectionTiming = resolveSessionCycleCollectionTiming(row.sessionCycleCollectionTiming, row.paymentType);
  m.billingConfigEffectiveAt = row.billingConfigEffectiveAt;
  m.autoRenewSessionCycle = row.autoRenewSessionCycle;
  m.currency = row.currency;
  m.notes = row.notes;
  m.startDate = row.startDate;
  m.createdAt = row.createdAt;
  m.updatedAt = row.updatedAt;
  m.groupIds = groupIds;
  m.groupEnrollments = groupEnrollments;
  m.enrollmentType = row.enrollmentType;
  m.billingAdjustment = row.billingAdjustment;
  m.discountType = row.discountType;
  m.discountValue = row.discountValue;
  m.billingAdjustmentReason = row.billingAdjustmentReason;
  return m;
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
