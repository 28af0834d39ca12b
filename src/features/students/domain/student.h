#pragma once

#include "features/billing/domain/session_cycle_collection_timing.h"
#include "features/groups/domain/group_enrollment.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

/// The texts a student's value fields are stored as.
namespace student_values {
inline const QString kIndividual = QStringLiteral("individual");
inline const QString kGroup = QStringLiteral("group");
inline const QString kActive = QStringLiteral("active");
inline const QString kPaused = QStringLiteral("paused");
inline const QString kStopped = QStringLiteral("stopped");
inline const QString kMonthly = QStringLiteral("monthly");
inline const QString kPerSession = QStringLiteral("per_session");
inline const QString kSpecificSessions = QStringLiteral("specific_sessions");
inline const QString kOnline = QStringLiteral("online");
inline const QString kStandard = QStringLiteral("standard");
inline const QString kDiscount = QStringLiteral("discount");
inline const QString kExempt = QStringLiteral("exempt");
inline const QString kPercentage = QStringLiteral("percentage");
inline const QString kFixed = QStringLiteral("fixed");
}  // namespace student_values

/// A learner of the teacher: contact data, the private-lesson plan and the
/// open group memberships. Value-equal over all fields in declaration order;
/// money is whole units of `currency`.
struct Student {
  QString id;
  QString teacherId;
  std::optional<QString> code;
  QString name;
  std::optional<QString> phone;
  std::optional<QString> parentName;
  std::optional<QString> parentPhone;
  std::optional<QString> grade;
  std::optional<QString> subjectId;
  qint64 sessionPrice = 0;
  /// Minutes of one private lesson.
  int sessionDuration = 60;
  /// Always "online".
  QString educationType = student_values::kOnline;
  std::optional<QString> platform;
  std::optional<QString> address;
  std::optional<QString> avatarPath;
  /// "active", "paused" or "stopped".
  QString status = student_values::kActive;
  /// "monthly", "per_session" or "specific_sessions".
  QString paymentType;
  std::optional<int> sessionsPerBillingCycle;
  SessionCycleCollectionTiming sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
  std::optional<QDateTime> billingConfigEffectiveAt;
  bool autoRenewSessionCycle = true;
  QString currency = QStringLiteral("EGP");
  std::optional<QString> notes;
  std::optional<QDateTime> startDate;
  /// Null until the student has been stored.
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  /// Groups with an open membership, in membership order.
  QStringList groupIds;
  /// Per group id: when the membership started and how past months bill.
  QMap<QString, GroupEnrollment> groupEnrollments;
  /// "individual" (private lessons, maybe groups too) or "group".
  QString enrollmentType = student_values::kIndividual;
  /// "standard", "discount" or "exempt".
  QString billingAdjustment = student_values::kStandard;
  /// "percentage" or "fixed"; meaningful with a "discount" adjustment.
  std::optional<QString> discountType;
  /// Percent or whole currency units, by `discountType`.
  qint64 discountValue = 0;
  std::optional<QString> billingAdjustmentReason;

  friend bool operator==(const Student&, const Student&) = default;
};

/// The fields `copyWith` may change; an absent member keeps the old value.
/// `notes` given as "" clears the notes; `billingConfigEffectiveAt` given as
/// a null inner value clears the date (absent and null differ).
struct StudentCopyWith {
  std::optional<QString> name;
  /// Replaces only: a phone cannot be cleared this way.
  std::optional<QString> phone;
  std::optional<qint64> sessionPrice;
  std::optional<QString> status;
  std::optional<QString> notes;
  std::optional<QStringList> groupIds;
  std::optional<std::optional<QDateTime>> billingConfigEffectiveAt;
};

/// A copy of `student` with the given changes; every other field, the
/// update moment included, is copied unchanged.
[[nodiscard]] Student copyWith(const Student& student, const StudentCopyWith& changes = {});

/// The student takes private lessons ("individual").
[[nodiscard]] bool hasPrivateEnrollment(const Student& student);
/// The student has at least one open group membership.
[[nodiscard]] bool hasGroupEnrollment(const Student& student);
/// Private lessons and at least one group.
[[nodiscard]] bool isHybrid(const Student& student);

}  // namespace quorvi
